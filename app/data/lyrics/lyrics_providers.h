#pragma once

// The lyrics services the player screens watch: the current track's lyrics (with the
// next track's loaded ahead), its timing offset, the pick action and the text scale.

#include "data/lyrics/lyrics_prefs_repository.h"
#include "data/lyrics/lyrics_repository.h"
#include "domain/async.h"
#include "domain/lyrics.h"
#include "domain/track.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora {

class ServiceContainer;
class CatalogRepository;

namespace settings {
class SettingNotifier;
}

// Raised whenever a track's lyrics change on disk or by a pick; the current lyrics
// reload on every change.
class LyricsRevision final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    using QObject::QObject;
    int value() const noexcept { return value_; }
    // Raises the value by one; returns the value before.
    int bump();

signals:
    void changed();

private:
    int value_ = 0;
};

enum class LyricsRepeat { off, all, one };

// The track that plays after the current one: the current one again with repeat one,
// else the next in the queue, wrapping to the first with repeat all.
std::optional<QString> nextTrackId(const QStringList& queueTrackIds, int currentIndex,
                                   LyricsRepeat repeat);

// What the lyrics follow of the player. The player side implements it; changed() fires
// after any change that may move either track.
class NowPlaying : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual std::optional<QString> currentTrackId() const = 0;
    virtual std::optional<QString> nextTrackId() const = 0;

signals:
    void changed();
};

// Reads one track record (the catalogue's track lookup).
using TrackLookup =
    std::function<void(const QString& id, QObject* receiver, Reply<std::optional<Track>> done)>;
TrackLookup trackLookupOf(CatalogRepository& catalog);

// The current track's lyrics, reloaded when the track or the lyrics revision changes.
// Once they are in, the next track's lyrics are loaded into the repository's cache.
class CurrentLyrics final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    CurrentLyrics(LyricsRepository& repository, LyricsRevision& revision, NowPlaying& nowPlaying,
                  TrackLookup lookup, QObject* parent = nullptr);

    const std::optional<Lyrics>& lyrics() const noexcept { return lyrics_; }
    bool loading() const noexcept { return loading_; }
    const std::optional<QString>& trackId() const noexcept { return trackId_; }

signals:
    void changed();

private:
    void rebuild();
    void playerChanged();
    void preloadNext();
    void publish(std::optional<Lyrics> lyrics);

    LyricsRepository& repository_;
    LyricsRevision& revision_;
    NowPlaying& nowPlaying_;
    TrackLookup lookup_;
    std::optional<QString> trackId_;
    std::optional<Lyrics> lyrics_;
    bool loading_ = false;
    quint64 generation_ = 0;
    bool followingNext_ = false;
    std::optional<QString> nextId_;
    quint64 nextCounter_ = 0;
};

// The user's timing offset for the current track's lyrics, in milliseconds.
class CurrentLyricsOffset final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY changed)

public:
    CurrentLyricsOffset(LyricsPrefsRepository& prefs, NowPlaying& nowPlaying,
                        QObject* parent = nullptr);

    int value() const noexcept { return value_; }
    bool loading() const noexcept { return loading_; }
    const std::optional<QString>& trackId() const noexcept { return trackId_; }

    // Shows ms at once and stores it for the current track; a failed store is reported to
    // done and the shown value stays. Without a current track nothing changes.
    void set(int ms, QObject* receiver, Reply<void> done);

signals:
    void changed();

private:
    void rebuild();

    LyricsPrefsRepository& prefs_;
    NowPlaying& nowPlaying_;
    std::optional<QString> trackId_;
    int value_ = 0;
    bool loading_ = false;
    quint64 generation_ = 0;
};

class LyricsActions final : public QObject {
    Q_OBJECT

public:
    LyricsActions(LyricsRepository& repository, LyricsRevision& revision,
                  QObject* parent = nullptr);

    // Picks a lyrics file for track; a stored pick raises the lyrics revision.
    void pickFile(const Track& track, QObject* receiver, Reply<bool> done);

private:
    LyricsRepository& repository_;
    LyricsRevision& revision_;
};

inline constexpr double kLyricsTextScaleMin = 0.8;
inline constexpr double kLyricsTextScaleMax = 1.6;

// The nearest tenth within 0.8 .. 1.6 (halves away from zero); 1.0 for a value that is
// not a number.
double snapLyricsTextScale(double scale) noexcept;

// Stores the snapped scale as an exact tenth through the setting's notifier.
Result<void> setLyricsTextScale(settings::SettingNotifier& notifier, double scale);

// Declares the lyrics entries. They reach the lyrics preferences, the player and the
// catalogue through the container's LyricsPrefsRepository, NowPlaying and
// CatalogRepository entries, and a LyricsFilePicker when one is declared.
void declareLyricsServices(ServiceContainer& container,
                           QString pickedCopiesDir = defaultPickedLyricsDirectory());

}  // namespace lumora
