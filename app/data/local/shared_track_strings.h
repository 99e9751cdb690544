#pragma once

#include "domain/track.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace lumora {

// One copy of each album id, credit list and location folder among the tracks read
// through it: a library holds many tracks of each album, artist and folder, and each
// track would otherwise keep its own copies of the same few strings.
class SharedTrackStrings {
public:
    const QString& albumId(const QString& id) { return *albumIds_.insert(id); }
    QStringList credits(const QStringList& artistIds) {
        return artistIds.isEmpty() ? artistIds : *credits_.insert(artistIds);
    }
    void shareLocationFolder(Track& track) {
        if (!track.locationFolder().isEmpty())
            track.shareLocationFolder(*folders_.insert(track.locationFolder()));
    }

private:
    QSet<QString> albumIds_;
    QSet<QStringList> credits_;
    QSet<QString> folders_;
};

}  // namespace lumora
