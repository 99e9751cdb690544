/*
 * Stores one playback session as a JSON file. load() reads and parses on the calling thread, and a
 * file that yields no session goes to keepDamaged(), which copies it aside or, failing that, sets
 * keepFile_ so that later saves and clears are turned away. save() and clear() post jobs to the
 * writes_ worker, which runs them one after another. load() has to come before the first save() or
 * clear(), as only load() makes the damaged copy.
 */
#include "audio/player/playback_session_store.h"

#include "core/app_logger.h"
#include "core/serial_worker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace lumora::player {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

PlaybackSessionStore::PlaybackSessionStore(FileLookup file)
    : file_(std::move(file)),
      writes_(std::make_unique<SerialWorker>(QStringLiteral("session-store"))) {}

PlaybackSessionStore::~PlaybackSessionStore() = default;

// The directory is asked for on each call; when it is unknown the path is empty, which load(),
// save() and clear() check for.
std::unique_ptr<PlaybackSessionStore> PlaybackSessionStore::appSupport() {
    return std::make_unique<PlaybackSessionStore>([] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return dir.isEmpty() ? QString() : QDir(dir).filePath(fileName);
    });
}

// Leaves the session file itself alone: a failure at any step here costs only the temporary file.
Result<void> PlaybackSessionStore::writeTemporary(const QString& file, const QByteArray& bytes) {
    const QString parent = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(parent))
        return Error{QStringLiteral("cannot create folder ") + parent};
    QFile temp(temporaryPath(file));
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Error{temp.fileName() + QStringLiteral(": ") + temp.errorString()};
    // A short count means that only part of the bytes was taken. flush() hands Qt's buffer to the
    // system, without which fsync() would miss it.
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return Error{temp.fileName() + QStringLiteral(": ") + temp.errorString()};
    // The bytes must reach the disk before the rename does; otherwise a power cut could leave the
    // session's name on an empty or partial file.
    if (::fsync(temp.handle()) != 0)
        return Error{temp.fileName() + QStringLiteral(": ") + systemError()};
    temp.close();
    return {};
}

// Both names lie in the same folder, so the rename stays within one file system, which its
// atomicity depends on.
Result<void> PlaybackSessionStore::replaceWithTemporary(const QString& file) {
    // rename() replaces the target atomically, unlike QFile::rename, which refuses.
    const QByteArray from = QFile::encodeName(temporaryPath(file));
    const QByteArray to = QFile::encodeName(file);
    if (std::rename(from.constData(), to.constData()) != 0)
        return Error{file + QStringLiteral(": ") + systemError()};
    return {};
}

std::optional<PlaybackSession> PlaybackSessionStore::load() {
    const QString path = file_();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        appLogger().warning(QStringLiteral("Could not read playback session"), file.errorString());
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    // Stays empty on a parse error as well as on a broken session rule, so both end in
    // keepDamaged().
    std::optional<PlaybackSession> session;
    if (error.error != QJsonParseError::NoError) {
        appLogger().warning(QStringLiteral("Could not read playback session"), error.errorString());
    } else {
        session = PlaybackSession::tryFromJson(document.isObject() ? QJsonValue(document.object())
                                                                   : QJsonValue(document.array()));
    }
    if (!session)
        keepDamaged(path);
    return session;
}

void PlaybackSessionStore::keepDamaged(const QString& file) {
    damaged_ = true;
    const QString copy = damagedCopyPath(file);
    // QFile::copy() does not overwrite, so an older copy has to go first.
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    if (!QFile::copy(file, copy)) {
        // Not reset afterwards: save() and clear() stay blocked for the life of this store.
        keepFile_ = true;
        appLogger().warning(QStringLiteral("Could not keep the damaged playback session"),
                            copy + QStringLiteral(": cannot copy; the file is left as it is"));
        return;
    }
    appLogger().warning(QStringLiteral("Playback session could not be restored; a copy was kept"),
                        copy);
}

bool PlaybackSessionStore::writable(const char* step) const {
    if (keepFile_)
        appLogger().warning(QString::fromLatin1(step),
                            QStringLiteral("the damaged file could not be copied aside"));
    return !keepFile_;
}

void PlaybackSessionStore::save(const PlaybackSession& session) {
    if (!writable("Could not save playback session"))
        return;
    // Path and JSON are worked out on the caller's thread and owned by the job, so the session may
    // change or end before the job runs.
    writes_->post([file = file_(), bytes = session.toJson()] {
        Result<void> done =
            file.isEmpty() ? Result<void>(Error{QStringLiteral("no application-support directory")})
                           : writeTemporary(file, bytes);
        // The rename follows only a complete temporary file, so a failed write leaves the previous
        // session in place.
        if (done)
            done = replaceWithTemporary(file);
        if (!done)
            appLogger().warning(QStringLiteral("Could not save playback session"),
                                done.error().message);
    });
}

void PlaybackSessionStore::clear() {
    if (!writable("Could not clear playback session"))
        return;
    writes_->post([file = file_()] {
        // Checked inside the job, after the earlier saves have run: at the time of the call the
        // file may not exist yet.
        if (file.isEmpty() || !QFileInfo::exists(file))
            return;
        if (!QFile::remove(file))
            appLogger().warning(QStringLiteral("Could not clear playback session"),
                                file + QStringLiteral(": cannot delete"));
    });
}

void PlaybackSessionStore::waitForIdle() {
    writes_->waitForIdle();
}

}  // namespace lumora::player
