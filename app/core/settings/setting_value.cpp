/*
 * Converts a SettingValue to a QVariant or to text, with a compile-time branch for the alternative
 * the variant holds.
 */
#include "core/settings/setting_value.h"

namespace lumora::settings {

QVariant toVariant(const SettingValue& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return {};
            else
                return QVariant::fromValue(x);
        },
        v);
}

QString describe(const SettingValue& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using X = std::decay_t<decltype(x)>;
            // What reaches the last branch is a QString, whose quotes keep the text "none" apart
            // from no value. Seventeen significant digits let a double be read back exactly, so
            // 0.1 prints as 0.10000000000000001.
            if constexpr (std::is_same_v<X, std::monostate>)
                return QStringLiteral("none");
            else if constexpr (std::is_same_v<X, bool>)
                return x ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<X, double>)
                return QString::number(x, 'g', 17);
            else
                return QLatin1Char('"') + x + QLatin1Char('"');
        },
        v);
}

}  // namespace lumora::settings
