// Starts the real lumora program.
#include "app_library.h"
#include "window_geometry.h"

#include "print_placement.h"
#include "temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace lumora::host {
namespace {

int runProgram(const QString& program, const QString& home, QString* output = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral(LUMORA_OFFSCREEN_PLATFORM));
    env.insert(QStringLiteral("LUMORA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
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

TEST(AppLibrary, LooksInTheDataFolderBesideTheProgram) {
    EXPECT_EQ(AppLibrary::pathBeside(QStringLiteral("/opt/lumora")),
              QStringLiteral("/opt/lumora/data/app.so"));
}

}  // namespace
}  // namespace lumora::host
