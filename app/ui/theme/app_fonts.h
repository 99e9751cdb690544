#pragma once

#include <QStringList>

namespace lumora::ui {

// The families of the fonts compiled into the application.
inline constexpr char kIconFontFamily[] = "Material Icons";
inline constexpr char kIconOutlinedFontFamily[] = "Material Icons Outlined";

struct AppFontsReport {
    QStringList loaded;  // resource paths that registered
    QStringList failed;  // resource paths that did not

    bool ok() const noexcept { return failed.isEmpty(); }
};

// The resource paths of the brand font's faces (400 to 800, upright and italic) and of
// the filled and outlined icon fonts.
QStringList appFontFiles();

// Registers font files with QFontDatabase; those that fail are reported to the
// application log as one warning.
AppFontsReport registerFontFiles(const QStringList& files);

// Registers the application's fonts with QFontDatabase; start-up calls it before the
// root view. A face that does not load is reported to the application log as a
// warning, and text asking for it falls back to the system font. The fonts register
// once per process; later calls return the first report.
const AppFontsReport& loadAppFonts();

}  // namespace lumora::ui
