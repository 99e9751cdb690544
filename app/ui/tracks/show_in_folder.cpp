/*
 * Asks the file manager over D-Bus to show a track's file, and opens the parent folder when the
 * bus is not connected or the call fails. The call is asynchronous, so show returns before the
 * outcome is known.
 */
#include "ui/tracks/show_in_folder.h"

#include "core/platform/file_names.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

namespace lumora::ui {

bool canShowInFolder(const Track& track) {
    return !track.location().isEmpty();
}

QUrl locationUrl(const QString& location) {
    if (location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(location);
    return platform::fileUrl(location);
}

QUrl parentFolderUrl(const QString& location) {
    const QString path = platform::localFilePath(locationUrl(location));
    return platform::fileUrl(QFileInfo(path).absolutePath());
}

void FolderRevealer::show(const Track& track) const {
    if (!canShowInFolder(track))
        return;
    const QString location = track.location();
    // Holds its own copy of the location, because the reply may arrive after the track is gone.
    const auto fallback = [location] { QDesktopServices::openUrl(parentFolderUrl(location)); };

    QDBusConnection bus = bus_ ? bus_() : QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fallback();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QString::fromUtf8(locationUrl(location).toEncoded())} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is its own context and deletes itself once done. The lambda does not use the
    // FolderRevealer, which may therefore be destroyed while the call is still pending.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [fallback](QDBusPendingCallWatcher* done) {
                         if (done->isError())
                             fallback();
                         done->deleteLater();
                     });
}

}  // namespace lumora::ui
