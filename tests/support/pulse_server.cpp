/*
 * Runs a PulseAudio daemon as a child process inside a temporary folder. The constructor writes a
 * startup script there and launches the server, then waits for its socket and for a reply to a
 * pactl request. Failures are kept as text in error_ instead of being thrown, and running()
 * combines that text with the process state. A restart reuses the same script and socket path, so
 * clients can reconnect to the same address.
 */
#include "pulse_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace lumora::test {

namespace {

QString script(const QString& socket, const QList<NullSink>& sinks) {
    QString text =
        QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n")
            .arg(socket);
    for (const NullSink& sink : sinks)
        text += QStringLiteral(
                    "load-module module-null-sink sink_name=%1 format=%2 rate=%3 channels=%4\n")
                    .arg(sink.name, sink.format)
                    .arg(sink.rate)
                    .arg(sink.channels);
    // The default is set last because the sink it names must already be loaded.
    if (!sinks.isEmpty())
        text += QStringLiteral("set-default-sink %1\n").arg(sinks.front().name);
    return text;
}

}  // namespace

QString PrivatePulseServer::program() {
    return QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
}

// A failure at any step leaves the object usable but not running, so callers must check running()
// before they connect.
PrivatePulseServer::PrivatePulseServer(const QList<NullSink>& sinks) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    script_ = dir_.filePath(QStringLiteral("server.pa"));
    QFile file(script_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(script(dir_.filePath(QStringLiteral("native")), sinks).toUtf8()) < 0) {
        error_ = QStringLiteral("cannot write the server's script");
        return;
    }
    // Closing flushes the script to disk before the server process reads it.
    file.close();
    start();
}

bool PrivatePulseServer::start() {
    const QString binary = program();
    if (binary.isEmpty()) {
        error_ = QStringLiteral("pulseaudio is not installed");
        return false;
    }
    // A message left from an earlier failed start would keep running() false after a successful
    // restart.
    error_.clear();
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("run/pulse")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.filePath(QStringLiteral("state")));
    // These inherited variables could lead the child back to the desktop session or its sound
    // server.
    for (const char* name :
         {"PULSE_SERVER", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // -n skips the default script, so only the one given with -F is loaded. Without daemonizing,
    // the server stays the direct child that process_ watches and stops, and an idle time of -1
    // keeps it up while no client is connected.
    process_.start(binary, {QStringLiteral("-n"), QStringLiteral("-F"), script_,
                            QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                            QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=0"),
                            QStringLiteral("--log-target=stderr")});
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("pulseaudio did not start: ") + process_.errorString();
        return false;
    }
    // The socket is there once the script's first line has run, but the server answers
    // no one until the whole script (the sinks) has: on a busy machine that can take
    // longer than a client waits. Ready once it has answered.
    const QString socket = dir_.filePath(QStringLiteral("native"));
    // One 30-second budget covers both waits: if the socket takes 10 seconds to appear, 20 remain
    // for the first answer. Both loops also end early when the process exits.
    QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() &&
           process_.state() == QProcess::Running)
        QThread::msleep(20);
    if (!QFileInfo::exists(socket)) {
        error_ = QStringLiteral("pulseaudio did not open its socket");
        stop();
        return false;
    }
    while (!answers(deadline)) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running) {
            error_ = QStringLiteral("pulseaudio did not answer");
            stop();
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

bool PrivatePulseServer::restart() {
    stop();
    // A socket file left behind by a killed server would end the wait in start() before the new
    // server had opened its own.
    QFile::remove(dir_.filePath(QStringLiteral("native")));
    return start();
}

// Runs before the members are destroyed, so the server has been told to quit before its temporary
// folder is removed.
PrivatePulseServer::~PrivatePulseServer() {
    stop();
}

bool PrivatePulseServer::answers(const QDeadlineTimer& deadline) const {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("--server=") + QString::fromUtf8(address()), QStringLiteral("info")});
    // At least 1 ms, so an expired deadline still gives one short try; a negative value would make
    // waitForFinished wait without limit.
    const int wait = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
    if (!pactl.waitForFinished(wait)) {
        pactl.kill();
        pactl.waitForFinished(1000);
        return false;
    }
    return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

bool PrivatePulseServer::running() const {
    return error_.isEmpty() && process_.state() == QProcess::Running;
}

QByteArray PrivatePulseServer::address() const {
    return "unix:" + QFile::encodeName(dir_.filePath(QStringLiteral("native")));
}

// Asks politely first and kills after 5 seconds, so a stuck server can hold the caller for up to
// about 10 seconds. Does nothing when the process has already ended, which makes repeated calls
// harmless.
void PrivatePulseServer::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

}  // namespace lumora::test
