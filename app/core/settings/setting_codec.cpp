/*
 * Translates between setting values and what the preference store holds, one codec per kind of
 * setting. Reading never fails: a store error, a missing entry or an unusable value gives the
 * caller's fallback. Writing returns an error when the value has the wrong kind, and passes on the
 * store's own refusals. Normalizing applies a codec's rules to a value without touching the store,
 * so callers can settle a value before showing and writing it.
 */
#include "core/settings/setting_codec.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumora::settings {

namespace {

Error wrongValue(const QString& key, const SettingValue& value) {
    return Error{QStringLiteral("Setting \"%1\" cannot store %2").arg(key, describe(value))};
}

// Runs a store read; an error of the store counts as nothing stored.
template <class T, class F>
std::optional<T> guardedRead(F&& read) noexcept {
    // The codecs' read methods are noexcept, so an exception escaping from the store would end the
    // program; here it becomes an empty result.
    try {
        auto r = read();
        if (!r.ok())
            return std::nullopt;
        // T is itself an optional, so the result has two layers: the outer is empty when the read
        // failed, the inner when nothing is stored. Callers test both before using the value.
        return *r;
    } catch (...) {
        return std::nullopt;
    }
}

// Accepts plain decimal text with an optional sign and exponent, such as "-3", ".5", "5." or
// "+1.5e1". The pattern shuts out "nan", "inf" and empty parts, and since only ASCII passes it,
// the Latin-1 conversion loses nothing.
std::optional<double> parseDecimal(QStringView part) {
    static const QRegularExpression pattern(
        QString::fromLatin1(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString text = part.trimmed().toString();
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QByteArray bytes = text.toLatin1();
    // std::from_chars does not accept a leading plus, though the pattern does; "+2.5" is parsed as
    // "2.5".
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(),
                                           value, std::chars_format::general);
    // A number too large for a double, such as "1e999", matches the pattern but fails here with a
    // range error.
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Writes the shortest digits that read back as the same double, always with a point or an exponent
// for finite values: 3 gives "3.0", 0.25 gives "0.25" and 0.0000005 gives "5e-7".
QString shortestDecimal(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Also catches negative zero, which compares equal to 0.0 and would otherwise come out as
    // "-0.0".
    if (value == 0.0)
        return QStringLiteral("0.0");
    char buf[64];
    // The limit itself stays in fixed form: 0.000001 is written out, and only smaller magnitudes
    // get an exponent.
    if (std::fabs(value) < 1e-6) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        QString s = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
        // "1e-07" -> "1e-7"
        static const QRegularExpression exponent(QString::fromLatin1(R"(e([+-])0*(\d+)$)"));
        s.replace(exponent, QStringLiteral("e\\1\\2"));
        s.replace(QStringLiteral("e+"), QStringLiteral("e"));
        return s;
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

// --- BoolCodec

SettingValue BoolCodec::read(const PreferenceStore& store, const QString& key,
                             const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<bool>>([&] { return store.readBool(key); });
    if (v && *v)
        return **v;
    return fallback;
}

Result<void> BoolCodec::write(PreferenceStore& store, const QString& key,
                              const SettingValue& value) const {
    const auto b = asBool(value);
    if (!b)
        return wrongValue(key, value);
    return store.writeBool(key, *b);
}

SettingValue BoolCodec::normalize(const SettingValue& value, const SettingValue& fallback) const {
    return asBool(value) ? value : fallback;
}

// --- EnumCodec

SettingValue EnumCodec::read(const PreferenceStore& store, const QString& key,
                             const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<QString>>([&] { return store.readString(key); });
    // The stored name must match exactly, case included; a name no longer in the list reads as the
    // fallback and stays untouched in the store.
    if (v && *v && names_.contains(**v, Qt::CaseSensitive))
        return **v;
    return fallback;
}

Result<void> EnumCodec::write(PreferenceStore& store, const QString& key,
                              const SettingValue& value) const {
    const auto s = asString(value);
    if (!s || !names_.contains(*s, Qt::CaseSensitive))
        return wrongValue(key, value);
    return store.writeString(key, *s);
}

SettingValue EnumCodec::normalize(const SettingValue& value, const SettingValue& fallback) const {
    const auto s = asString(value);
    return s && names_.contains(*s, Qt::CaseSensitive) ? value : fallback;
}

// --- DoubleCodec

SettingValue DoubleCodec::read(const PreferenceStore& store, const QString& key,
                               const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<double>>([&] { return store.readDouble(key); });
    // NaN has to be turned away first: it compares false with both bounds, so clamping could not
    // bring it into range. Infinities do clamp, to the nearer bound.
    if (v && *v && !std::isnan(**v))
        return std::clamp(**v, min_, max_);
    return fallback;
}

Result<void> DoubleCodec::write(PreferenceStore& store, const QString& key,
                                const SettingValue& value) const {
    const auto d = asDouble(value);
    if (!d)
        return wrongValue(key, value);
    // The range is not applied here but by normalize and again by read, so a value written without
    // normalizing is stored as given.
    return store.writeDouble(key, *d);
}

SettingValue DoubleCodec::normalize(const SettingValue& value, const SettingValue& fallback) const {
    const auto d = asDouble(value);
    if (!d || std::isnan(*d))
        return fallback;
    return std::clamp(*d, min_, max_);
}

// --- StringCodec

bool StringCodec::valid(const QString& text) const noexcept {
    // Without a validator any string is accepted.
    if (!validator_)
        return true;
    try {
        return validator_(text);
    } catch (...) {
        // A validator that throws counts as a refusal; this function and read are both noexcept,
        // so the exception must stop here.
        return false;
    }
}

SettingValue StringCodec::read(const PreferenceStore& store, const QString& key,
                               const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<QString>>([&] { return store.readString(key); });
    if (v && *v && valid(**v))
        return **v;
    return fallback;
}

Result<void> StringCodec::write(PreferenceStore& store, const QString& key,
                                const SettingValue& value) const {
    const auto s = asString(value);
    if (!s)
        return wrongValue(key, value);
    return store.writeString(key, *s);
}

SettingValue StringCodec::normalize(const SettingValue& value, const SettingValue& fallback) const {
    const auto s = asString(value);
    return s && valid(*s) ? value : fallback;
}

// --- LocaleCodec

const QStringList& LocaleCodec::supportedLanguages() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("vi")};
    return languages;
}

SettingValue LocaleCodec::read(const PreferenceStore& store, const QString& key,
                               const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<QString>>([&] { return store.readString(key); });
    // "system", which write stores for no chosen language, is not in the supported list, so it
    // reads as the fallback. The round trip gives none back only if the fallback is none.
    if (v && *v && supportedLanguages().contains(**v, Qt::CaseSensitive))
        return **v;
    return fallback;
}

Result<void> LocaleCodec::write(PreferenceStore& store, const QString& key,
                                const SettingValue& value) const {
    if (isNone(value))
        return store.writeString(key, QStringLiteral("system"));
    const auto s = asString(value);
    if (!s)
        return wrongValue(key, value);
    return store.writeString(key, *s);
}

SettingValue LocaleCodec::normalize(const SettingValue& value, const SettingValue& fallback) const {
    // None is a valid choice here, so it is returned before the string check that would replace it
    // with the fallback.
    if (isNone(value))
        return value;
    const auto s = asString(value);
    return s && supportedLanguages().contains(*s, Qt::CaseSensitive) ? value : fallback;
}

// --- EqBandsCodec

std::optional<std::vector<double>> EqBandsCodec::decode(const QString& text) {
    // Splitting keeps empty parts, so a doubled or trailing comma adds one to the count, and an
    // empty part is refused by parseDecimal even if the count fits.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != kBands)
        return std::nullopt;
    std::vector<double> gains;
    gains.reserve(kBands);
    for (const QString& part : parts) {
        const std::optional<double> v = parseDecimal(part);
        // One unreadable band rejects the whole list, while a gain beyond the limit is only
        // clamped.
        if (!v)
            return std::nullopt;
        gains.push_back(std::clamp(*v, -kMaxGain, kMaxGain));
    }
    return gains;
}

QString EqBandsCodec::encode(const std::vector<double>& gains) {
    QStringList parts;
    for (double g : gains)
        parts << shortestDecimal(g);
    return parts.join(QLatin1Char(','));
}

SettingValue EqBandsCodec::read(const PreferenceStore& store, const QString& key,
                                const SettingValue& fallback) const noexcept {
    const auto v = guardedRead<std::optional<QString>>([&] { return store.readString(key); });
    if (!v || !*v)
        return fallback;
    const auto gains = decode(**v);
    // Encoding the decoded gains again gives one spelling for equal lists: a stretch like "1,
    // 2.50" becomes "1.0,2.5", so spacing or extra zeros in the file do not show up as a different
    // value.
    return gains ? SettingValue(encode(*gains)) : fallback;
}

Result<void> EqBandsCodec::write(PreferenceStore& store, const QString& key,
                                 const SettingValue& value) const {
    const auto s = asString(value);
    if (!s)
        return wrongValue(key, value);
    // Any string is stored unchanged; the band count and limits are applied by normalize and read.
    return store.writeString(key, *s);
}

SettingValue EqBandsCodec::normalize(const SettingValue& value,
                                     const SettingValue& fallback) const {
    const auto s = asString(value);
    if (!s)
        return fallback;
    const auto gains = decode(*s);
    return gains ? SettingValue(encode(*gains)) : fallback;
}

}  // namespace lumora::settings
