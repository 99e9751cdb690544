#pragma once

// The per-track lyrics preferences: a timing offset and the copy of a lyrics file the
// user picked. One implementation stores them in the library database; the lyrics side
// only ever holds this interface.

#include "domain/async.h"

#include <QHashFunctions>
#include <QObject>
#include <QString>

#include <optional>

namespace lumora {

struct TrackLyricsPrefs {
    int offsetMs = 0;                   // signed shift of synced lyrics; 0 = none
    std::optional<QString> pickedPath;  // absent when no file was picked

    friend bool operator==(const TrackLyricsPrefs&, const TrackLyricsPrefs&) = default;
};

inline size_t qHash(const TrackLyricsPrefs& prefs, size_t seed = 0) noexcept {
    return qHashMulti(seed, prefs.offsetMs, prefs.pickedPath.value_or(QString()),
                      prefs.pickedPath.has_value());
}

class LyricsPrefsRepository {
public:
    virtual ~LyricsPrefsRepository() = default;

    // The stored preferences, or the defaults (0, none) for a track without any.
    virtual void get(const QString& trackId, QObject* receiver, Reply<TrackLyricsPrefs> done) = 0;
    // Each setter keeps the other preference as stored.
    virtual void setOffsetMs(const QString& trackId, int offsetMs, QObject* receiver,
                             Reply<void> done) = 0;
    virtual void setPickedPath(const QString& trackId, const std::optional<QString>& path,
                               QObject* receiver, Reply<void> done) = 0;
};

}  // namespace lumora
