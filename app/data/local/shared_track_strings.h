#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace lumora {

// One copy of each album id and credit list among the tracks read through it: a library
// holds many tracks of each album and artist, and each track would otherwise keep its own
// copies of the same few strings.
class SharedTrackStrings {
public:
    const QString& albumId(const QString& id) { return *albumIds_.insert(id); }
    QStringList credits(const QStringList& artistIds) {
        return artistIds.isEmpty() ? artistIds : *credits_.insert(artistIds);
    }

private:
    QSet<QString> albumIds_;
    QSet<QStringList> credits_;
};

}  // namespace lumora
