#pragma once

#include "domain/track.h"

#include <QDBusConnection>
#include <QString>
#include <QUrl>

#include <functional>

namespace lumora::ui {

// True when the track has a location to show.
bool canShowInFolder(const Track& track);

// The file of a location as a URL: a "file:" URI as it stands, else a local path.
QUrl locationUrl(const QString& location);
// The folder that holds a location's file.
QUrl parentFolderUrl(const QString& location);

// Shows a track's file in the desktop's file manager: ShowItems of
// org.freedesktop.FileManager1 on the session bus, or, when nothing answers that call,
// the parent folder opened through QDesktopServices. Nothing is reported either way.
class FolderRevealer {
public:
    using Bus = std::function<QDBusConnection()>;

    // An empty bus function: the session bus.
    explicit FolderRevealer(Bus bus = {}) : bus_(std::move(bus)) {}

    // Does nothing for a track without a location.
    void show(const Track& track) const;

private:
    Bus bus_;
};

}  // namespace lumora::ui
