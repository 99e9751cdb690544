// Starts the real lumora program.
#include "app_library.h"

#include "temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace lumora::host {
namespace {

int runProgram(const QString& program, QString* output = nullptr) {
    // The program's files (settings, library, logs) go into a home of its own.
    test::TempDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LUMORA_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {QStringLiteral("--audio-output=null")});
    EXPECT_TRUE(process.waitForFinished(60000)) << "program did not finish";
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(Program, StartsAndDrawsItsWindow) {
    QString output;
    EXPECT_EQ(runProgram(QStringLiteral(LUMORA_PROGRAM), &output), 0) << output.toStdString();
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
