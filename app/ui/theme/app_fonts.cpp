/*
 * Registers the bundled text and icon fonts with Qt once per process and keeps a report of which
 * files loaded.
 */
#include "ui/theme/app_fonts.h"

#include "core/app_logger.h"

#include <QFontDatabase>

namespace lumora::ui {

AppFontsReport registerFontFiles(const QStringList& files) {
    AppFontsReport report;
    for (const QString& file : files) {
        // addApplicationFont returns -1 on failure; the loop goes on, so one bad file does not
        // hold back the rest.
        if (QFontDatabase::addApplicationFont(file) < 0)
            report.failed << file;
        else
            report.loaded << file;
    }
    if (!report.ok())
        appLogger().warning(QStringLiteral("Could not load the application fonts"),
                            report.failed.join(QStringLiteral(", ")));
    return report;
}

QStringList appFontFiles() {
    QStringList files;
    for (const char* face : {"400Regular", "500Medium", "600SemiBold", "700Bold", "800ExtraBold"}) {
        // Each face yields two paths, such as BeVietnamPro_400Regular.ttf and
        // BeVietnamPro_400Regular_Italic.ttf.
        const QString base = QStringLiteral(":/lumora/fonts/BeVietnamPro_") + QLatin1String(face);
        files << base + QStringLiteral(".ttf") << base + QStringLiteral("_Italic.ttf");
    }
    files << QStringLiteral(":/lumora/icons/material-icons.woff2")
          << QStringLiteral(":/lumora/icons/material-icons-outlined.woff2");
    return files;
}

const AppFontsReport& loadAppFonts() {
    // The static's initialiser runs on the first call only, even with several threads.
    static const AppFontsReport report = registerFontFiles(appFontFiles());
    return report;
}

}  // namespace lumora::ui
