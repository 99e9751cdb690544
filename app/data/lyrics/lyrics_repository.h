#pragma once

#include "data/lyrics/lyrics_file_access.h"
#include "data/lyrics/lyrics_prefs_repository.h"
#include "domain/async.h"
#include "domain/lyrics.h"
#include "domain/track.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lumora {

// Where one lookup searches; handed to the background worker, so it only holds values
// and readers that are safe from any thread.
struct LyricsLookup {
    std::optional<QString> pickedPath;
    std::optional<QString> audioPath;
    std::shared_ptr<const LyricsFileAccess> files;
    std::shared_ptr<const EmbeddedLyricsReader> embedded;
};

// What a lookup found: parsed lyrics, or the raw bytes of a file that is not Unicode
// (decoded and parsed by the caller).
struct FoundLyrics {
    LyricsSource source = LyricsSource::picked;
    QString path;
    std::optional<Lyrics> lyrics;
    QByteArray raw;
};

// Tries the picked copy, the side files "<audio>.lrc", "<audio>.LRC" and "<audio>.txt",
// then the audio file's lyrics tag. A candidate whose lyrics have no lines is passed
// over; the first one that is not Unicode ends the search with its bytes.
std::optional<FoundLyrics> findLyrics(const LyricsLookup& lookup);

// The lyrics of what findLyrics returned, decoding raw bytes as needed.
Lyrics finishFoundLyrics(const FoundLyrics& found);

// "lyrics" under the per-user application-support directory.
QString defaultPickedLyricsDirectory();

// Finds a track's lyrics, keeps the last few in a cache, and stores the files the user
// picks as copies of their own so that a pick outlives the original file.
class LyricsRepository final : public QObject {
    Q_OBJECT

public:
    static constexpr int kCacheSize = 3;
    using LyricsDone = std::function<void(std::optional<Lyrics>)>;

    struct Parts {
        QString pickedCopiesDir;
        LyricsPrefsRepository* prefs = nullptr;  // not owned; outlives the repository
        std::shared_ptr<const LyricsFileAccess> files;
        std::shared_ptr<const EmbeddedLyricsReader> embedded;
        LyricsFilePicker* picker = nullptr;  // not owned; may be absent (no picking)
    };

    explicit LyricsRepository(Parts parts, QObject* parent = nullptr);
    ~LyricsRepository() override;

    // The track's lyrics, or nothing when it has none or the lookup failed. Answers once,
    // later on the UI thread, while receiver lives. Loads of one track share one lookup.
    void load(const Track& track, QObject* receiver, LyricsDone done);
    // Warms the cache; the result is dropped.
    void preload(const Track& track);
    // Forgets the track's cached and pending lyrics; a lookup still running for it
    // answers its callers but is not cached.
    void invalidate(const QString& trackId);
    int revision(const QString& trackId) const { return revisions_.value(trackId, 0); }

    // Asks the user for a lyrics file and keeps a copy of it as the track's lyrics. True
    // when one was stored, false when the dialog was cancelled; an error when the copy or
    // the preference could not be written, in which case the previous pick is intact.
    void pickLyricsFile(const Track& track, QObject* receiver, Reply<bool> done);

    // Track ids in the cache, least recently used first.
    QStringList cachedTrackIds() const;
    const QString& pickedCopiesDir() const noexcept { return parts_.pickedCopiesDir; }

    // The copy's file name stem: every character outside [A-Za-z0-9._-] becomes "_".
    static QString safeName(const QString& trackId);

private:
    struct Pending;

    void startLoad(const Track& track, const std::shared_ptr<Pending>& pending);
    void lookUp(const Track& track, const std::optional<QString>& pickedPath,
                const std::shared_ptr<Pending>& pending);
    void finish(const std::shared_ptr<Pending>& pending, std::optional<Lyrics> lyrics);
    void storePick(const Track& track, const PickedLyricsFile& file, QPointer<QObject> receiver,
                   Reply<bool> done);

    Parts parts_;
    QList<std::pair<QString, Lyrics>> cache_;  // oldest first
    QHash<QString, std::shared_ptr<Pending>> inFlight_;
    QHash<QString, int> revisions_;
};

}  // namespace lumora
