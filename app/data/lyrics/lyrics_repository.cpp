/*
 * Finds a track's lyrics and keeps a user's chosen file as a private copy. A load is answered from
 * a small cache, joins a lookup already running for that track, or starts one: the preference
 * gives the picked path, a background worker runs findLyrics, and finish() caches the result and
 * answers the waiters. The worker gets only values and shared readers; the cache, the table of
 * running lookups and the revision counters are changed outside it. Picking writes the copy, then
 * the preference, then invalidates, so the next load sees the new file.
 */
#include "data/lyrics/lyrics_repository.h"

#include "core/app_logger.h"
#include "core/background.h"
#include "data/lyrics/lrc_parser.h"
#include "data/lyrics/lyrics_decode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace lumora {

// One running lookup and those waiting for it. revision is the track's count when the lookup
// began; finish() uses it to see whether invalidate() came in between.
struct LyricsRepository::Pending {
    QString trackId;
    int revision = 0;
    QList<std::pair<QPointer<QObject>, LyricsDone>> waiters;
};

namespace {

const QString kLoadFailed = QStringLiteral("Lyrics load failed");

struct Candidate {
    QString path;
    LyricsSource source;
};

}  // namespace

std::optional<FoundLyrics> findLyrics(const LyricsLookup& lookup) {
    QList<Candidate> candidates;
    if (lookup.pickedPath)
        candidates.append({*lookup.pickedPath, LyricsSource::picked});
    if (lookup.audioPath) {
        const QString stem = withoutExtension(*lookup.audioPath);
        candidates.append({stem + QStringLiteral(".lrc"), LyricsSource::sidecarLrc});
        candidates.append({stem + QStringLiteral(".LRC"), LyricsSource::sidecarLrc});
        candidates.append({stem + QStringLiteral(".txt"), LyricsSource::sidecarTxt});
    }
    for (const Candidate& candidate : candidates) {
        const std::optional<QByteArray> bytes =
            lookup.files ? lookup.files->readFile(candidate.path) : std::nullopt;
        // A missing, unreadable or empty file is no answer, so a pick whose copy is gone falls
        // through to the side files.
        if (!bytes || bytes->isEmpty())
            continue;
        const std::optional<QString> text = decodeLyricsStrict(*bytes);
        // lyrics stays unset here, which is how finishFoundLyrics() knows that the raw bytes still
        // have to be decoded.
        if (!text)
            return FoundLyrics{candidate.source, candidate.path, std::nullopt, *bytes};
        Lyrics lyrics = parseLyrics(*text, candidate.source, candidate.path);
        if (!lyrics.isEmpty())
            return FoundLyrics{candidate.source, candidate.path, std::move(lyrics), {}};
    }
    if (lookup.audioPath && lookup.embedded) {
        if (const auto text = lookup.embedded->read(*lookup.audioPath)) {
            Lyrics lyrics = parseLyrics(*text, LyricsSource::embedded, *lookup.audioPath);
            if (!lyrics.isEmpty())
                return FoundLyrics{
                    LyricsSource::embedded, *lookup.audioPath, std::move(lyrics), {}};
        }
    }
    return std::nullopt;
}

// Raw bytes are parsed with the source and path the worker recorded. They may turn out to have no
// lines, which finish() treats as no lyrics.
Lyrics finishFoundLyrics(const FoundLyrics& found) {
    if (found.lyrics)
        return *found.lyrics;
    return parseLyrics(decodeLyricsBytes(found.raw), found.source, found.path);
}

QString defaultPickedLyricsDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("lyrics"));
}

LyricsRepository::LyricsRepository(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

LyricsRepository::~LyricsRepository() = default;

// Works on UTF-16 units, so the length stays the same: "tr:12/é" becomes "tr_12__", and a
// character stored as a surrogate pair gives two underscores.
QString LyricsRepository::safeName(const QString& trackId) {
    QString name = trackId;
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool keep = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                          (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-';
        if (!keep)
            c = u'_';
    }
    return name;
}

QStringList LyricsRepository::cachedTrackIds() const {
    QStringList ids;
    for (const auto& entry : cache_)
        ids.append(entry.first);
    return ids;
}

void LyricsRepository::load(const Track& track, QObject* receiver, LyricsDone done) {
    QPointer<QObject> target(receiver);
    for (qsizetype i = 0; i < cache_.size(); ++i) {
        if (cache_[i].first != track.id)
            continue;
        // A hit moves to the end because finish() drops from the front: with A, B, C held, loading
        // A leaves B, C, A, and the next new track pushes out B.
        auto entry = cache_.takeAt(i);
        Lyrics lyrics = entry.second;
        cache_.append(std::move(entry));
        // Answer later, as a lookup would, so callers see one order of events.
        QMetaObject::invokeMethod(
            this,
            [target, done = std::move(done), lyrics = std::move(lyrics)]() mutable {
                if (target)
                    done(std::move(lyrics));
            },
            Qt::QueuedConnection);
        return;
    }
    // Once invalidate() has removed the entry, a load no longer joins the old lookup but starts
    // its own below.
    if (const auto it = inFlight_.constFind(track.id); it != inFlight_.constEnd()) {
        (*it)->waiters.append({target, std::move(done)});
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->trackId = track.id;
    pending->revision = revision(track.id);
    pending->waiters.append({target, std::move(done)});
    inFlight_.insert(track.id, pending);
    startLoad(track, pending);
}

void LyricsRepository::preload(const Track& track) {
    // The repository is its own receiver and finish() fills the cache. A real load arriving
    // meanwhile joins this lookup.
    load(track, this, [](std::optional<Lyrics>) {});
}

void LyricsRepository::invalidate(const QString& trackId) {
    cache_.removeIf([&](const auto& entry) { return entry.first == trackId; });
    // The callbacks under way hold their own reference to the Pending, so its waiters survive the
    // removal.
    inFlight_.remove(trackId);
    // A lookup begun at revision 0 now meets 1 in finish() and is not cached. The count only
    // rises, so an old lookup does not match again later.
    revisions_[trackId] = revision(trackId) + 1;
}

void LyricsRepository::startLoad(const Track& track, const std::shared_ptr<Pending>& pending) {
    if (!parts_.prefs) {
        lookUp(track, std::nullopt, pending);
        return;
    }
    parts_.prefs->get(track.id, this, [this, track, pending](Result<TrackLyricsPrefs> prefs) {
        // A failed read does not fall back to the side files: a pick may exist, and lyrics cached
        // from elsewhere would hide it.
        if (!prefs) {
            appLogger().warning(kLoadFailed, prefs.error().message);
            finish(pending, std::nullopt);
            return;
        }
        lookUp(track, prefs->pickedPath, pending);
    });
}

void LyricsRepository::lookUp(const Track& track, const std::optional<QString>& pickedPath,
                              const std::shared_ptr<Pending>& pending) {
    LyricsLookup lookup{pickedPath, localAudioPath(track.location()), parts_.files,
                        parts_.embedded};
    runInBackground([lookup = std::move(lookup)] { return findLyrics(lookup); }, this,
                    [this, pending](Result<std::optional<FoundLyrics>> found) {
                        if (!found) {
                            appLogger().warning(kLoadFailed, found.error().message);
                            finish(pending, std::nullopt);
                            return;
                        }
                        if (!found->has_value()) {
                            finish(pending, std::nullopt);
                            return;
                        }
                        finish(pending, finishFoundLyrics(**found));
                    });
}

void LyricsRepository::finish(const std::shared_ptr<Pending>& pending,
                              std::optional<Lyrics> lyrics) {
    if (lyrics && lyrics->isEmpty())
        lyrics.reset();
    // Only real lyrics are cached, so a track without any is searched again at its next load.
    if (lyrics && revision(pending->trackId) == pending->revision) {
        cache_.removeIf([&](const auto& entry) { return entry.first == pending->trackId; });
        cache_.append({pending->trackId, *lyrics});
        while (cache_.size() > kCacheSize)
            cache_.removeFirst();
    }
    // After invalidate() and a new load, the table may hold a newer Pending under this id;
    // comparing the pointers keeps that one listed.
    if (const auto it = inFlight_.constFind(pending->trackId);
        it != inFlight_.constEnd() && *it == pending)
        inFlight_.erase(it);
    // The waiters are taken out first, and the cache and table are already up to date, so a
    // callback may call load() or invalidate() without disturbing this loop.
    const auto waiters = std::exchange(pending->waiters, {});
    for (const auto& [receiver, done] : waiters)
        if (receiver)
            done(lyrics);
}

void LyricsRepository::pickLyricsFile(const Track& track, QObject* receiver, Reply<bool> done) {
    QPointer<QObject> target(receiver);
    if (!parts_.picker || !parts_.prefs) {
        done(Error{QStringLiteral("Lyrics files cannot be picked here")});
        return;
    }
    parts_.picker->pick(this, [this, track, target, done = std::move(done)](
                                  std::optional<PickedLyricsFile> file) mutable {
        // If the receiver died while the dialog was open, nothing is written. Once storePick() has
        // begun, a lost receiver only misses the answer.
        if (!target)
            return;
        if (!file) {
            done(false);
            return;
        }
        storePick(track, *file, target, std::move(done));
    });
}

void LyricsRepository::storePick(const Track& track, const PickedLyricsFile& file,
                                 QPointer<QObject> receiver, Reply<bool> done) {
    if (file.bytes.size() > kMaxLyricsFileBytes) {
        done(Error{QStringLiteral("%1 is too large to be a lyrics file").arg(file.name)});
        return;
    }
    // Two extensions are possible: "Song.LRC" is stored as .lrc, while "words.md" or a name
    // without a suffix becomes .txt.
    const QString suffix = QFileInfo(file.name).suffix().toLower();
    const QString extension = suffix == u"lrc" ? QStringLiteral(".lrc") : QStringLiteral(".txt");
    const QString otherExtension =
        extension == u".lrc" ? QStringLiteral(".txt") : QStringLiteral(".lrc");
    const QDir dir(parts_.pickedCopiesDir);
    if (!QDir().mkpath(dir.absolutePath())) {
        done(Error{QStringLiteral("Cannot create the lyrics folder %1").arg(dir.absolutePath())});
        return;
    }
    // Both names share the track's stem, so an earlier pick may lie at target, where it is
    // overwritten, or at other, where it has to be removed.
    const QString stem = safeName(track.id);
    const QString target = dir.filePath(stem + extension);
    const QString other = dir.filePath(stem + otherExtension);

    // The new copy replaces the old one only once it is completely on disk; a failed
    // write leaves the earlier pick and its file as they were.
    QSaveFile out(target);
    // A short write counts as a failure, so commit() is reached only when every byte was accepted.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
        !out.commit()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        done(Error{QStringLiteral("Cannot write the lyrics copy %1: %2").arg(target, reason)});
        return;
    }

    // Set after the commit, so the preference does not name a copy that is still unwritten.
    parts_.prefs->setPickedPath(track.id, target, this,
                                [this, trackId = track.id, target, other, receiver,
                                 done = std::move(done)](Result<void> stored) {
                                    if (!stored) {
                                        // The earlier pick is still the stored one; keep its file
                                        // and drop ours unless ours replaced it in place.
                                        if (QFile::exists(other))
                                            QFile::remove(target);
                                        // Needed even on failure: a copy with the same extension
                                        // has already replaced the old file under the same path,
                                        // so cached lyrics may be out of date.
                                        invalidate(trackId);
                                        if (receiver)
                                            done(stored.error());
                                        return;
                                    }
                                    if (QFile::exists(other))
                                        QFile::remove(other);
                                    // Comes before done, so that a receiver reloading at once gets
                                    // a new lookup and not the old cache entry.
                                    invalidate(trackId);
                                    if (receiver)
                                        done(true);
                                });
}

}  // namespace lumora
