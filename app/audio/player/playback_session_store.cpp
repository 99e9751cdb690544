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

std::unique_ptr<PlaybackSessionStore> PlaybackSessionStore::appSupport() {
    return std::make_unique<PlaybackSessionStore>([] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return dir.isEmpty() ? QString() : QDir(dir).filePath(fileName);
    });
}

Result<void> PlaybackSessionStore::writeTemporary(const QString& file, const QByteArray& bytes) {
    const QString parent = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(parent))
        return Error{QStringLiteral("cannot create folder ") + parent};
    QFile temp(temporaryPath(file));
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Error{temp.fileName() + QStringLiteral(": ") + temp.errorString()};
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return Error{temp.fileName() + QStringLiteral(": ") + temp.errorString()};
    if (::fsync(temp.handle()) != 0)
        return Error{temp.fileName() + QStringLiteral(": ") + systemError()};
    temp.close();
    return {};
}

Result<void> PlaybackSessionStore::replaceWithTemporary(const QString& file) {
    // rename() replaces the target atomically, unlike QFile::rename, which refuses.
    const QByteArray from = QFile::encodeName(temporaryPath(file));
    const QByteArray to = QFile::encodeName(file);
    if (std::rename(from.constData(), to.constData()) != 0)
        return Error{file + QStringLiteral(": ") + systemError()};
    return {};
}

std::optional<PlaybackSession> PlaybackSessionStore::load() const {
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
    if (error.error != QJsonParseError::NoError) {
        appLogger().warning(QStringLiteral("Could not read playback session"), error.errorString());
        return std::nullopt;
    }
    const QJsonValue value =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    return PlaybackSession::tryFromJson(value);
}

void PlaybackSessionStore::save(const PlaybackSession& session) {
    writes_->post([file = file_(), bytes = session.toJson()] {
        Result<void> done =
            file.isEmpty() ? Result<void>(Error{QStringLiteral("no application-support directory")})
                           : writeTemporary(file, bytes);
        if (done)
            done = replaceWithTemporary(file);
        if (!done)
            appLogger().warning(QStringLiteral("Could not save playback session"),
                                done.error().message);
    });
}

void PlaybackSessionStore::clear() {
    writes_->post([file = file_()] {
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
