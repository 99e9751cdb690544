#include "features/settings/app_info.h"

#include "core/service_container.h"
#include "features/settings/library_blocks.h"

#include <QDate>

#ifndef LUMORA_COPYRIGHT_HOLDER
// A build that sets its own holder must define a string literal, as QStringLiteral needs one.
#define LUMORA_COPYRIGHT_HOLDER "Lumora"
#endif

namespace lumora::settings_views {

AppVersionEntry::AppVersionEntry(std::optional<QString> version) : holder_(std::move(version)) {}

QString copyrightLine(int year) {
    return QStringLiteral("© ") + QString::number(year) + QLatin1Char(' ') +
           QStringLiteral(LUMORA_COPYRIGHT_HOLDER);
}

QString copyrightLine() {
    return copyrightLine(QDate::currentDate().year());
}

void declareSettingsViewServices(ServiceContainer& container, const QString& appVersion) {
    // The text is captured by value, so the factory does not depend on the caller's string. "
    // 1.2.3 " becomes "1.2.3"; blanks alone become nullopt.
    container.declare<AppVersionEntry>([appVersion](ServiceContainer&) {
        const QString trimmed = appVersion.trimmed();
        return std::make_unique<AppVersionEntry>(
            trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
    });
    container.declare<FolderTrackCountsShare>(
        [](ServiceContainer& c) { return std::make_unique<FolderTrackCountsShare>(c); });
}

}  // namespace lumora::settings_views
