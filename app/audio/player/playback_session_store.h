#pragma once

#include "audio/player/playback_session.h"
#include "core/result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {
class SerialWorker;
}

namespace lumora::player {

// Reads and writes "playback_session.json". Writes run in order on a worker of their
// own, each to "<file>.tmp" first and then renamed over the file, so a crash or a full
// disk never leaves a half-written session behind. Clearing is queued behind the
// writes, so an earlier save can never bring a cleared session back.
//
// A file that cannot be used (damaged, or of another version) is copied to
// "<file>.damaged", replacing an older copy, as it is read: before anything can write
// over it. When the copy cannot be made, nothing writes over the file in this run.
class PlaybackSessionStore {
public:
    static inline const QString fileName = QStringLiteral("playback_session.json");

    // Yields the session file's path, looked up anew on each use; empty when unknown.
    using FileLookup = std::function<QString()>;

    explicit PlaybackSessionStore(FileLookup file);
    ~PlaybackSessionStore();
    PlaybackSessionStore(const PlaybackSessionStore&) = delete;
    PlaybackSessionStore& operator=(const PlaybackSessionStore&) = delete;

    // The store of the file in the application-support directory.
    static std::unique_ptr<PlaybackSessionStore> appSupport();

    // The saved session, or none when there is none or it cannot be used.
    std::optional<PlaybackSession> load();
    // Whether a load found a file it could not use.
    bool foundDamaged() const noexcept { return damaged_; }
    void save(const PlaybackSession& session);
    void clear();

    // Blocks until every queued write and clear has run (shutdown and tests).
    void waitForIdle();

    // The two halves of a save, apart so a crash between them can be reproduced.
    static Result<void> writeTemporary(const QString& file, const QByteArray& bytes);
    static Result<void> replaceWithTemporary(const QString& file);
    static QString temporaryPath(const QString& file) { return file + QStringLiteral(".tmp"); }
    static QString damagedCopyPath(const QString& file) {
        return file + QStringLiteral(".damaged");
    }

private:
    void keepDamaged(const QString& file);
    bool writable(const char* step) const;

    FileLookup file_;
    bool damaged_ = false;
    // The damaged file could not be copied: it stays as it is.
    bool keepFile_ = false;
    std::unique_ptr<SerialWorker> writes_;
};

}  // namespace lumora::player
