/*
 * Chooses the localized label for a stored setting value. Enumeration names go through one shared
 * lookup that joins a key prefix to a recognised name, while language and transparency choose
 * their texts by rules of their own.
 */
#include "core/settings/settings_labels.h"

#include <cmath>
#include <string>

namespace lumora::settings::labels {

namespace {

// Only a listed name becomes a key: "label.theme." and "dark" give "label.theme.dark". The
// comparison is case-sensitive, so "Dark" gives an empty text, and a new stored name has no label
// until its caller's list includes it.
QString byName(const Localizer& l10n, const char* prefix, QStringView name,
               std::initializer_list<const char*> known) {
    for (const char* k : known) {
        if (name == QLatin1String(k))
            return l10n.text(std::string(prefix) + k);
    }
    return {};
}

}  // namespace

QString themeMode(const Localizer& l10n, QStringView mode) {
    return byName(l10n, "label.theme.", mode, {"system", "light", "dark"});
}

QString font(const Localizer& l10n, QStringView f) {
    return byName(l10n, "label.font.", f, {"brand", "system"});
}

QString coverStyle(const Localizer& l10n, QStringView style) {
    return byName(l10n, "label.cover.", style, {"square", "vinyl", "cd"});
}

QString playerMeter(const Localizer& l10n, QStringView mode) {
    return byName(l10n, "label.meter.", mode, {"off", "spectrum", "vu", "peak"});
}

QString bitPerfectBadge(const Localizer& l10n, QStringView mode) {
    return byName(l10n, "label.badge.", mode, {"card", "artwork", "both"});
}

QString nameMode(const Localizer& l10n, QStringView mode) {
    return byName(l10n, "label.name.", mode, {"originalFirst", "altFirst", "altOnly"});
}

QString language(const Localizer& l10n, const SettingValue& code) {
    // An empty optional equals neither code, so a value that holds no string falls through to the
    // system label.
    const std::optional<QString> c = asString(code);
    if (c == QStringLiteral("en"))
        return l10n.text("label.language.en");
    if (c == QStringLiteral("vi"))
        return l10n.text("label.language.vi");
    return l10n.text("label.language.system");
}

QString transparency(const Localizer& l10n, double value) {
    // std::round rounds halves away from zero.
    const double percent = std::round(value * 100.0);
    // The test runs on the rounded figure: 0.004 becomes 0 and reads as off, while 0.256 becomes
    // "26%". Infinity and NaN must leave here, because casting them to an integer is undefined.
    if (!std::isfinite(percent) || percent == 0.0)
        return l10n.text("row.transparency.off");
    return QString::number(static_cast<long long>(percent)) + QLatin1Char('%');
}

}  // namespace lumora::settings::labels
