#include "single_instance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>

namespace lumora::host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kLockName[] = "lumora.lock";
constexpr QByteArrayView kShowRequest = "show\n";
constexpr QByteArrayView kShownAnswer = "shown\n";
// How long one connection attempt may take while the program holding the lock may still
// be starting (it listens right after taking the lock).
constexpr int kConnectMs = 2000;
constexpr unsigned long kRetryMs = 100;
// A lock file this old that still cannot be read was left unfinished.
constexpr qint64 kUnreadableLockMs = 5000;

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// Asks the program listening at socketPath to show its window; true once it said it did.
bool askToShow(const QString& socketPath, Clock::time_point deadline) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(std::min(kConnectMs, std::max(1, remainingMs(deadline)))))
        return false;
    socket.write(kShowRequest.data(), kShowRequest.size());
    if (!socket.waitForBytesWritten(std::max(1, remainingMs(deadline))))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(std::max(1, remainingMs(deadline))))
            return false;
        answer += socket.readAll();
    }
    return answer == kShownAnswer;
}

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), dataFolder_(std::move(dataFolder)) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
}

QString SingleInstance::socketPathFor(const QString& dataFolder) {
    QString folder = QFileInfo(dataFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QByteArray digest =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString name = QStringLiteral("lumora-%1-%2").arg(::getuid()).arg(QLatin1String(digest));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base =
        !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    return QDir(base).filePath(name);
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds answerWithin) {
    error_.clear();
    if (!QDir().mkpath(dataFolder_)) {
        error_ = QStringLiteral("the data folder %1 cannot be made").arg(dataFolder_);
        return Claim::unguarded;
    }
    socketPath_ = socketPathFor(dataFolder_);
    lock_ = std::make_unique<QLockFile>(QDir(dataFolder_).filePath(QLatin1String(kLockName)));
    // Only a lock whose program is gone is stale, however long the program has run.
    lock_->setStaleLockTime(std::chrono::milliseconds::zero());
    const Clock::time_point deadline = Clock::now() + answerWithin;
    while (true) {
        if (lock_->tryLock(std::chrono::milliseconds::zero())) {
            listen();
            return Claim::first;
        }
        if (lock_->error() != QLockFile::LockFailedError) {
            error_ = QStringLiteral("the lock file in %1 cannot be made").arg(dataFolder_);
            return Claim::unguarded;
        }
        if (askToShow(socketPath_, deadline))
            return Claim::shownOther;
        // The holder is starting (not listening yet), ending, or gone; the lock is looked
        // at again, and taken over at once when nothing holds it any more. A lock left by
        // a program that is gone may still not be removable (a read-only folder, or held
        // from elsewhere: another machine on a shared folder, another PID namespace); it
        // is tried again after the wait like any other.
        const bool leftOver = lockIsLeftOver();
        if (leftOver && lock_->removeStaleLockFile())
            continue;
        if (Clock::now() >= deadline) {
            if (leftOver) {
                error_ = QStringLiteral(
                             "the lock file %1 names no running program but cannot "
                             "be taken over; if no other program uses %2, remove "
                             "the lock file and start again")
                             .arg(lock_->fileName(), dataFolder_);
                return Claim::lockStuck;
            }
            error_ = QStringLiteral("the program running with %1 did not answer").arg(dataFolder_);
            return Claim::otherSilent;
        }
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::stopAnswering() {
    answering_ = false;
    // Drops the connections not yet served too: their starts try again.
    server_.close();
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>())
        socket->abort();
}

bool SingleInstance::lockIsLeftOver() const {
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock_->getLockInfo(&pid, &host, &application)) {
        // Being written by a program that has just made it, or cut short long ago.
        const QDateTime made = QFileInfo(lock_->fileName()).lastModified();
        return made.isValid() && made.msecsTo(QDateTime::currentDateTime()) > kUnreadableLockMs;
    }
    // QLockFile takes over the lock of a program that is gone by itself, but only when the
    // lock names this machine as it is called now.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void SingleInstance::listen() {
    // The lock is held: a socket left there was left by a program that is gone.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketPath_)) {
        std::fprintf(stderr, "lumora: a second start cannot reach this one (%s: %s)\n",
                     qUtf8Printable(socketPath_), qUtf8Printable(server_.errorString()));
    }
}

void SingleInstance::onConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto serve = [this, socket] {
            if (!socket->canReadLine()) {
                // A request is one short line; anything longer is no request of ours.
                if (socket->bytesAvailable() > kShowRequest.size())
                    socket->disconnectFromServer();
                return;
            }
            if (answering_ && socket->readLine() == kShowRequest) {
                emit showRequested();
                socket->write(kShownAnswer.data(), kShownAnswer.size());
            }
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, serve);
        serve();  // what arrived before the connection was taken
    }
}

}  // namespace lumora::host
