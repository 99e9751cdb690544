#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace lumora::settings {

// The value of one setting as the registry carries it. Enumeration values travel as
// their declared names and a chosen language as its code; rows that only place a
// block on a page, and "follow the system language", hold no value (monostate).
using SettingValue = std::variant<std::monostate, bool, double, QString>;

inline bool isNone(const SettingValue& v) noexcept {
    return std::holds_alternative<std::monostate>(v);
}

inline std::optional<bool> asBool(const SettingValue& v) noexcept {
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    return std::nullopt;
}

inline std::optional<double> asDouble(const SettingValue& v) noexcept {
    if (const double* d = std::get_if<double>(&v))
        return *d;
    return std::nullopt;
}

inline std::optional<QString> asString(const SettingValue& v) {
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return std::nullopt;
}

// The form QML sees: an invalid QVariant for no value.
QVariant toVariant(const SettingValue& v);

// Text for diagnostics and test output.
QString describe(const SettingValue& v);

}  // namespace lumora::settings
