/*
 * Packs a list of doubles into two bytes per value and unpacks it again. The list functions handle
 * only the byte order, and the half-precision conversion is left to the two bit functions. Writer
 * and reader must agree on that order, as nothing in the bytes records it.
 */
#include "data/local/repositories/ltas_codec.h"

#include <bit>
#include <cmath>
#include <limits>

namespace lumora {

std::uint16_t toHalfBits(double value) noexcept {
    // Rounding to float is to nearest even; beyond its range (where the cast itself would
    // be undefined) every value ends as an infinity in half precision anyway.
    float single = 0;
    if (std::isnan(value))
        single = std::numeric_limits<float>::quiet_NaN();
    else if (std::abs(value) > double(std::numeric_limits<float>::max()))
        single = std::numeric_limits<float>::infinity();
    else
        single = static_cast<float>(std::abs(value));
    const std::uint32_t bits =
        std::bit_cast<std::uint32_t>(single) | (std::signbit(value) ? 0x80000000U : 0U);
    const std::uint32_t sign = bits >> 31;
    const int exponent = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    std::uint32_t h = sign << 15;
    // An infinity keeps a zero fraction and a NaN gets a non-zero one, which is how fromHalfBits
    // tells them apart.
    if (exponent == 255)
        return static_cast<std::uint16_t>(h | 0x7C00 | (fraction != 0 ? 0x0200 : 0));
    // Moves the exponent from the float bias of 127 to the half bias of 15: 1.0 has exponent 127,
    // so e is 15 and the result 0x3C00.
    const int e = exponent - 112;
    if (e >= 31) {
        h |= 0x7C00;
    } else if (e >= 1) {
        h += (static_cast<std::uint32_t>(e) << 10) | (fraction >> 13);
        // Added rather than OR-ed so that rounding up can carry into the exponent: 65520 gives
        // 0x7BFF plus 1, which is 0x7C00, infinity.
        h += (fraction >> 12) & 1;
    } else if (e >= -10) {
        // For a subnormal result the implicit leading one must become a real bit before the shift.
        // At e = -10 only the rounding bit is left, so 2^-25 becomes 2^-24; smaller values end as
        // a signed zero.
        const std::uint32_t m = fraction | 0x800000;
        h += (m >> (14 - e)) + ((m >> (13 - e)) & 1);
    }
    return static_cast<std::uint16_t>(h);
}

double fromHalfBits(std::uint16_t bits) noexcept {
    const double sign = (bits & 0x8000) != 0 ? -1.0 : 1.0;
    const int exponent = (bits >> 10) & 0x1F;
    const int fraction = bits & 0x3FF;
    if (exponent == 0)
        return sign * std::ldexp(fraction, -24);
    if (exponent == 31) {
        return fraction == 0 ? sign * std::numeric_limits<double>::infinity()
                             : std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    return sign * std::ldexp(1024 + fraction, exponent - 25);
}

QByteArray encodeLtas(const QList<double>& values) {
    QByteArray bytes(values.size() * 2, '\0');
    for (qsizetype i = 0; i < values.size(); ++i) {
        const std::uint16_t h = toHalfBits(values[i]);
        bytes[2 * i] = static_cast<char>(h & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(h >> 8);
    }
    return bytes;
}

QList<double> decodeLtas(const QByteArray& bytes) {
    QList<double> values;
    const qsizetype count = bytes.size() / 2;
    values.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        // Without the unsigned cast a low byte of 0x80 or more could sign-extend and overwrite the
        // high byte.
        const auto low = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        values.push_back(fromHalfBits(static_cast<std::uint16_t>(low | (high << 8))));
    }
    return values;
}

}  // namespace lumora
