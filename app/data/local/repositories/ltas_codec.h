#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace lumora {

// The stored long-term average spectrum: each value as an IEEE 754 binary16 number, low
// byte first, with no header. Encoding rounds to single precision first, then to half
// precision on the first dropped bit (ties away from zero); decoding is exact.
QByteArray encodeLtas(const QList<double>& values);
// A trailing odd byte is ignored.
QList<double> decodeLtas(const QByteArray& bytes);

std::uint16_t toHalfBits(double value) noexcept;
double fromHalfBits(std::uint16_t bits) noexcept;

}  // namespace lumora
