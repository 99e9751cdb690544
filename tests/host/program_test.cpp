// Starts the real lumora program.
#include "app_library.h"
#include "single_instance.h"
#include "window_geometry.h"

#include "print_placement.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace lumora::host {
namespace {

// The program's files (settings, library, session, logs) go into home.
QProcessEnvironment programEnvironment(const QString& home, bool exitAfterFirstFrame = true) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral(LUMORA_OFFSCREEN_PLATFORM));
    if (exitAfterFirstFrame)
        env.insert(QStringLiteral("LUMORA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    return env;
}

int runProgram(const QString& program, const QString& home, QString* output = nullptr) {
    QProcess process;
    process.setProcessEnvironment(programEnvironment(home));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {QStringLiteral("--audio-output=null")});
    EXPECT_TRUE(process.waitForFinished(60000)) << "program did not finish";
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int runProgram(const QString& program, QString* output = nullptr) {
    // The program's files (settings, library, logs) go into a home of its own.
    test::TempDir home;
    return runProgram(program, home.path(), output);
}

TEST(Program, StartsAndDrawsItsWindow) {
    QString output;
    EXPECT_EQ(runProgram(QStringLiteral(LUMORA_PROGRAM), &output), 0) << output.toStdString();
}

TEST(Program, ReopensWhereItsWindowWasClosed) {
    test::TempDir home;
    const QString file = home.filePath(QStringLiteral(".local/share/Lumora/window_placement.json"));
    QString output;
    // The first run opens at the default geometry of the 1920 x 1080 screen and
    // remembers it when the window closes.
    ASSERT_EQ(runProgram(QStringLiteral(LUMORA_PROGRAM), home.path(), &output), 0)
        << output.toStdString();
    EXPECT_EQ(readPlacementFile(file),
              (WindowPlacement{defaultWindowGeometry({0, 0, 1920, 1080}), false}));

    // Placed and maximised by the user, closed: the next run opens there, maximised over
    // the same normal geometry, and remembers it again.
    const WindowPlacement placed{{150, 60, 1100, 760}, true};
    ASSERT_TRUE(writePlacementFile(file, placed));
    ASSERT_EQ(runProgram(QStringLiteral(LUMORA_PROGRAM), home.path(), &output), 0)
        << output.toStdString();
    EXPECT_EQ(readPlacementFile(file), placed);
}

TEST(Program, ExitsWithOneWhenTheApplicationLibraryIsMissing) {
    test::TempDir dir;
    const QString copy = dir.filePath(QStringLiteral("lumora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMORA_PROGRAM), copy));
    QString output;
    EXPECT_EQ(runProgram(copy, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("app.so"))) << output.toStdString();
}

TEST(Program, ExitsWithOneWhenTheEntryPointIsMissing) {
    test::TempDir dir;
    const QString copy = dir.filePath(QStringLiteral("lumora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMORA_PROGRAM), copy));
    dir.mkdir(QStringLiteral("data"));
    // Any loadable library without the entry point stands in for a broken app.so.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMORA_PROGRAM).section('/', 0, -2) +
                                QStringLiteral("/data/lumora_analysis.so"),
                            dir.filePath(QStringLiteral("data/app.so"))));
    QString output;
    EXPECT_EQ(runProgram(copy, &output), 1);
    EXPECT_TRUE(output.contains(QStringLiteral("lumora_app_main"))) << output.toStdString();
}

// Whether a program listens at socketPath and reads what it is sent: it hangs up on a line
// that is no request, which it does only once its start-up is over and its window shown.
bool answers(const QString& socketPath) {
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (!probe.waitForConnected(1000))
        return false;
    probe.write("\n");
    probe.flush();
    return probe.state() == QLocalSocket::UnconnectedState || probe.waitForDisconnected(60000);
}

// A second start on the data folder of a running program opens nothing of its own: it
// asks the running one to bring its window to the front and ends at once, leaving the
// running one's session on disk as it was. A program that was killed leaves its lock
// behind; the next start takes it over.
TEST(Program, ASecondStartOnTheSameDataShowsTheFirstAndEnds) {
    test::TempDir home;
    const QString data = home.filePath(QStringLiteral(".local/share/Lumora"));
    const QString session = QDir(data).filePath(QStringLiteral("playback_session.json"));
    const QString placement = QDir(data).filePath(QStringLiteral("window_placement.json"));
    const QString lock = QDir(data).filePath(QStringLiteral("lumora.lock"));
    // The queue names a track this empty library lacks: nothing plays, so nothing writes the
    // session until the program ends.
    ASSERT_TRUE(QDir().mkpath(data));
    {
        QFile file(session);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"version":1,"queue":[{"uid":"q1","trackId":"tr_gone"}],"index":0})");
    }
    auto sessionOnDisk = [&] {
        QFile file(session);
        const QFileInfo info(session);
        return file.open(QIODevice::ReadOnly)
                   ? file.readAll() + ' ' +
                         QByteArray::number(info.lastModified().toMSecsSinceEpoch())
                   : QByteArray("absent");
    };

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home.path(), false));
    first.start(QStringLiteral(LUMORA_PROGRAM), {QStringLiteral("--audio-output=null")});
    ASSERT_TRUE(first.waitForStarted());
    // The second starts once the first has started up whole, so that its own time limit
    // covers its asking alone.
    ASSERT_TRUE(
        test::waitUntil([&] { return answers(SingleInstance::socketPathFor(data)); }, 60000))
        << "the first program never answered";
    ASSERT_TRUE(QFile::exists(lock));
    const QByteArray before = sessionOnDisk();

    QProcess second;
    // Were it to open a window, it would close it after its first frame and end too.
    second.setProcessEnvironment(programEnvironment(home.path()));
    second.start(QStringLiteral(LUMORA_PROGRAM), {QStringLiteral("--audio-output=null")});
    ASSERT_TRUE(second.waitForFinished(60000));
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.split(QLatin1Char('\n'))
                    .contains(QStringLiteral("lumora: already running with %1; it was asked to "
                                             "bring its window to the front")
                                  .arg(data)))
        << said.toStdString();

    QString firstSaid;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            firstSaid += QString::fromUtf8(first.readAllStandardError());
            return firstSaid.contains(QStringLiteral(
                "lumora: a second start asked for this window; the desktop was asked to bring "
                "it to the front"));
        },
        10000))
        << firstSaid.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(sessionOnDisk(), before);
    EXPECT_FALSE(QFile::exists(placement)) << "no window was opened and closed";

    first.kill();
    ASSERT_TRUE(first.waitForFinished());
    ASSERT_TRUE(QFile::exists(lock));
    QString output;
    EXPECT_EQ(runProgram(QStringLiteral(LUMORA_PROGRAM), home.path(), &output), 0)
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("already running"))) << output.toStdString();
    EXPECT_TRUE(QFile::exists(placement)) << "its window was drawn and closed";
}

TEST(AppLibrary, LooksInTheDataFolderBesideTheProgram) {
    EXPECT_EQ(AppLibrary::pathBeside(QStringLiteral("/opt/lumora")),
              QStringLiteral("/opt/lumora/data/app.so"));
}

}  // namespace
}  // namespace lumora::host
