// Start-up through the real entry point, each case in a process of its own: the event
// log, the logger and the media session are one per process, as in the program.

#include "application.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/media/media_providers.h"
#include "bootstrap.h"
#include "core/app_logger.h"
#include "core/playback_event_log.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "data/local/repositories/repository_providers.h"
#include "domain/identifiers.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/sheets/notices.h"

#include "audio_fixture.h"
#include "damaged_library.h"
#include "qml_harness.h"
#include "temp_dir.h"
#include "wait.h"

#include "lumora/host_api.h"
#include "lumora/method_channel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include <unistd.h>

extern "C" int lumora_app_main(const LumoraHostContext* context);

namespace lumora {
namespace {

using test::TempDir;
using test::waitUntil;

// The folder the services keep their files in under a home of hand-made choice (tests run
// with Qt's test locations).
QString appSupportUnder(const QString& home) {
    return QDir(home).filePath(QStringLiteral(".qttest/share/") +
                               QCoreApplication::applicationName());
}

// What one start logged.
class LogCapture {
public:
    LogCapture() {
        appLogger().setSink([this](const AppLogger::Entry& entry) { entries.push_back(entry); });
    }
    ~LogCapture() { appLogger().setSink({}); }

    bool has(AppLogger::Level level, const QString& message) const {
        return std::any_of(entries.begin(), entries.end(), [&](const AppLogger::Entry& e) {
            return e.level == level && e.message == message;
        });
    }
    QStringList errors() const {
        QStringList out;
        for (const auto& e : entries) {
            if (e.level == AppLogger::Level::Error)
                out << AppLogger::format(e);
        }
        return out;
    }

    std::vector<AppLogger::Entry> entries;
};

// A program start as the host makes it: its engine, its channels, the arguments.
class Started {
public:
    explicit Started(QStringList arguments = {QStringLiteral("--audio-output=null")})
        : context_{LUMORA_HOST_API_VERSION, &engine, &channels, std::move(arguments)} {}

    int runEntryPoint() { return lumora_app_main(&context_); }
    int runBootstrap(BootstrapOptions options) {
        options.services.audioOutput = QStringLiteral("null");
        return bootstrap(engine, &channels, std::move(options));
    }

    QQuickWindow* window() const {
        return engine.rootObjects().isEmpty()
                   ? nullptr
                   : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    }
    ServiceContainer& services() { return ui::AppContext::of(&engine)->services(); }

    // Waits until the deferred playback services have run.
    bool playbackServicesStarted() {
        return waitUntil([] {
            const QStringList lines = PlaybackEventLog::instance().lines();
            return !lines.isEmpty();
        });
    }

    MethodChannelRegistry channels;
    QQmlApplicationEngine engine;

private:
    LumoraHostContext context_;
};

// Runs body in a fresh process with its own home folder; the test fails when any
// expectation inside failed or the child crashed. A death test's child prints none of its
// own results, so the child collects them and tells each failure on standard error, which
// the parent shows: a failed expectation is told with its line.
void inOwnProcess(const std::function<void(const QString& home)>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            ::testing::TestPartResultArray results;
            {
                const ::testing::ScopedFakeTestPartResultReporter collect(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                    &results);
                TempDir home;
                qputenv("HOME", home.path().toUtf8());
                body(home.path());
            }
            bool failed = false;
            for (int i = 0; i < results.size(); ++i) {
                const ::testing::TestPartResult& result = results.GetTestPartResult(i);
                if (!result.failed())
                    continue;
                failed = true;
                std::fprintf(stderr, "%s:%d: Failure\n%s\n",
                             result.file_name() ? result.file_name() : "(unknown file)",
                             result.line_number(), result.message());
            }
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(failed || ::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

struct StartCase {
    const char* name;
    // Prepares the home folder before the start.
    std::function<void(const QString& appSupport)> prepare = [](const QString&) {};
    std::function<void()> environment = [] {};
    std::function<void(BootstrapOptions&)> options = {};  // set: start through bootstrap
    AppLogger::Level expectedLevel = AppLogger::Level::Error;
    const char* expectedMessage = nullptr;  // none: no error at all
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupTable : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupTable, ShowsTheRootViewAndStartsThePlaybackServices) {
    const StartCase& c = GetParam();
    inOwnProcess([&](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        QDir().mkpath(appSupport);
        c.prepare(appSupport);
        c.environment();
        LogCapture log;
        {
            Started app;
            const int code = c.options ? [&] {
                BootstrapOptions options;
                c.options(options);
                return app.runBootstrap(std::move(options));
            }()
                                       : app.runEntryPoint();
            ASSERT_EQ(code, 0);
            ASSERT_NE(app.window(), nullptr);
            EXPECT_EQ(app.window()->objectName(), QStringLiteral("app-root"));
            ASSERT_TRUE(app.playbackServicesStarted());
            // The event log's first line is the start, and it reached its file.
            EXPECT_TRUE(PlaybackEventLog::instance().lines().first().endsWith(
                QStringLiteral("[app] start")));
            EXPECT_TRUE(waitUntil([] { return PlaybackEventLog::instance().path().has_value(); }));
            // Nothing is current after a start without a usable session.
            auto& player = app.services().get<engine::EnginePlayerController>();
            EXPECT_FALSE(player.stateHolder().value().hasTrack());

            // A setting changed now must not reach a settings path that cannot be used.
            auto& settings = app.services().get<settings::SettingsState>();
            (void)settings.notifier(settings::SettingRow::themeMode)
                .set(settings::SettingValue(QStringLiteral("light")));
            // Written through as it is set; what it set going on this thread has run too.
            ASSERT_TRUE(test::waitForPostedEvents());
        }
        if (c.expectedMessage) {
            EXPECT_TRUE(log.has(c.expectedLevel, QString::fromUtf8(c.expectedMessage)))
                << "expected: " << c.expectedMessage;
        } else {
            EXPECT_TRUE(log.errors().isEmpty()) << log.errors().join('\n').toStdString();
        }
    });
}

const StartCase kStartCases[] = {
    {.name = "Normal"},
    {.name = "MediaEngineFailsToInitialise",
     .options = [](BootstrapOptions& o) {
         o.initMediaEngine = [] { throw std::runtime_error("no media engine"); };
     },
     .expectedMessage = "Media engine initialisation failed"},
    {.name = "SettingsPathIsAFolder",
     .prepare =
         [](const QString& appSupport) {
             QDir().mkpath(QDir(appSupport).filePath(QStringLiteral("settings.json")));
         },
     .expectedMessage = "Settings unavailable; changes last until the program ends"},
    {.name = "NoSessionBus",
     .environment =
         [] { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumora-test-bus"); },
     .expectedLevel = AppLogger::Level::Warning,
     .expectedMessage = "System media integration unavailable"},
    {.name = "CorruptSessionFile",
     .prepare =
         [](const QString& appSupport) {
             QFile file(QDir(appSupport).filePath(QStringLiteral("playback_session.json")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{\"version\":1,\"queue\":[{\"uid\":");
         }},
};

INSTANTIATE_TEST_SUITE_P(Starts, StartupTable, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, ASettingsFolderInTheWayIsLeftUntouched) {
    inOwnProcess([](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        const QString path = QDir(appSupport).filePath(QStringLiteral("settings.json"));
        QDir().mkpath(path);
        LogCapture log;
        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            auto& settings = app.services().get<settings::SettingsState>();
            (void)settings.notifier(settings::SettingRow::themeMode)
                .set(settings::SettingValue(QStringLiteral("light")));
            ASSERT_TRUE(test::waitForPostedEvents());
            // The setting holds for this run.
            EXPECT_EQ(settings.notifier(settings::SettingRow::themeMode).value(),
                      settings::SettingValue(QStringLiteral("light")));
        }
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_TRUE(QDir(path).isEmpty());
        EXPECT_TRUE(QDir(appSupport)
                        .entryList({QStringLiteral("settings*")}, QDir::Files)
                        .isEmpty());
    });
}

// The settings and the saved session overwritten with random bytes while the program
// was closed: the start keeps a copy of each beside it before anything writes, starts on
// the defaults and says so once; the next start, on the files it left, says nothing.
TEST(Startup, DamagedSettingsAndSessionAreKeptAsideAndToldOnce) {
    inOwnProcess([](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        QDir().mkpath(appSupport);
        const QString settingsFile = QDir(appSupport).filePath(QStringLiteral("settings.json"));
        const QString sessionFile =
            QDir(appSupport).filePath(QStringLiteral("playback_session.json"));
        QByteArray noise(2048, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 131 + 7) ^ (i >> 3));
        for (const QString& path : {settingsFile, sessionFile}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(noise);
        }
        const QString told = QStringLiteral(
            "Your settings could not be read; the defaults are used. Your last session could "
            "not be restored.");
        const auto damageNoticesIn = [&](Started& app) {
            auto shown = std::make_shared<QSet<int>>();
            auto& notices = app.services().get<ui::Notices>();
            QObject::connect(&notices, &ui::Notices::changed, &app.engine, [&notices, shown, told] {
                if (notices.shown() && notices.text().startsWith(told.left(30)))
                    shown->insert(notices.serial());
            });
            return shown;
        };
        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            const auto shown = damageNoticesIn(app);
            QQuickWindow* window = app.window();
            ASSERT_NE(window, nullptr);
            window->resize(1280, 800);
            window->show();
            QQuickItem* text = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                text = test::QmlHarness::find<QQuickItem>(window, QStringLiteral("snack-bar-text"));
                return text && text->isVisible() && text->property("text").toString() == told;
            }));
            // Copied before anything wrote: the settings file is already rewritten clean.
            EXPECT_EQ(test::fileBytes(settingsFile + QStringLiteral(".damaged")), noise);
            EXPECT_EQ(test::fileBytes(sessionFile + QStringLiteral(".damaged")), noise);
            EXPECT_NE(test::fileBytes(settingsFile), noise);
            auto& settings = app.services().get<settings::SettingsState>();
            EXPECT_EQ(settings.notifier(settings::SettingRow::themeMode).value(),
                      settings.notifier(settings::SettingRow::themeMode).def().defaultValue);
            auto& player = app.services().get<engine::EnginePlayerController>();
            EXPECT_FALSE(player.stateHolder().value().hasTrack());

            // A change saved now leaves the copies alone.
            (void)settings.notifier(settings::SettingRow::themeMode)
                .set(settings::SettingValue(QStringLiteral("light")));
            // Written through as it is set; what that set going here has run too.
            ASSERT_TRUE(test::waitForPostedEvents());
            EXPECT_EQ(shown->size(), 1);
            app.services().get<ui::Notices>().dismiss();
        }
        EXPECT_EQ(test::fileBytes(settingsFile + QStringLiteral(".damaged")), noise);
        EXPECT_EQ(test::fileBytes(sessionFile + QStringLiteral(".damaged")), noise);
        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            const auto shown = damageNoticesIn(app);
            // The damage is told as the playback services start, or queued then.
            ASSERT_TRUE(app.playbackServicesStarted());
            ASSERT_TRUE(test::waitForPostedEvents());
            EXPECT_TRUE(shown->isEmpty());
            EXPECT_EQ(app.services()
                          .get<settings::SettingsState>()
                          .notifier(settings::SettingRow::themeMode)
                          .value(),
                      settings::SettingValue(QStringLiteral("light")));
        }
    });
}

// A settings file this version reads in part. A key it does not know (a retired setting,
// or one a newer version wrote) is no damage and stays in the file; a value of the wrong
// kind puts that one setting at its default. Only a file that cannot be read whole is
// copied aside and told, in words that say what was kept.
struct PartlyReadCase {
    const char* name;
    QByteArray bytes;
    const char* told;  // the notice; none: nothing told and no copy kept
    bool blurRead;     // settings.bgBlur read from the file, not at its default
    QStringList unreadKept;  // entries left in the file though not read
};

void PrintTo(const PartlyReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PartlyReadSettings : public ::testing::TestWithParam<PartlyReadCase> {};

TEST_P(PartlyReadSettings, KeepWhatIsReadAndTellOnlyAFileThatCannotBeRead) {
    const PartlyReadCase c = GetParam();
    inOwnProcess([&c](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        QDir().mkpath(appSupport);
        const QString settingsFile = QDir(appSupport).filePath(QStringLiteral("settings.json"));
        {
            QFile file(settingsFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        Started app;
        ASSERT_EQ(app.runEntryPoint(), 0);
        auto told = std::make_shared<QStringList>();
        auto& notices = app.services().get<ui::Notices>();
        QObject::connect(&notices, &ui::Notices::changed, &app.engine, [&notices, told] {
            if (notices.shown() && !told->contains(notices.text()))
                told->append(notices.text());
        });
        // The damage is told as the playback services start, or queued then.
        ASSERT_TRUE(app.playbackServicesStarted());
        ASSERT_TRUE(test::waitForPostedEvents());
        if (c.told) {
            EXPECT_EQ(*told, QStringList{QString::fromUtf8(c.told)});
            EXPECT_EQ(test::fileBytes(settingsFile + QStringLiteral(".damaged")), c.bytes);
        } else {
            EXPECT_EQ(*told, QStringList{});
            EXPECT_FALSE(QFile::exists(settingsFile + QStringLiteral(".damaged")));
        }

        auto& settings = app.services().get<settings::SettingsState>();
        EXPECT_EQ(settings.notifier(settings::SettingRow::themeMode).value(),
                  settings::SettingValue(QStringLiteral("light")));
        const auto& blur = settings.notifier(settings::SettingRow::bgBlur);
        EXPECT_EQ(blur.value(),
                  c.blurRead ? settings::SettingValue(false) : blur.def().defaultValue);

        // A setting written now leaves the entries that were not read in the file.
        (void)settings.notifier(settings::SettingRow::spinArtwork)
            .set(settings::SettingValue(false));
        ASSERT_TRUE(test::waitForPostedEvents());
        const QJsonObject written =
            QJsonDocument::fromJson(test::fileBytes(settingsFile)).object();
        EXPECT_EQ(written.value(QStringLiteral("settings.spinArtwork")), QJsonValue(false));
        EXPECT_EQ(written.value(QStringLiteral("settings.themeMode")),
                  QJsonValue(QStringLiteral("light")));
        for (const QString& key : c.unreadKept)
            EXPECT_TRUE(written.contains(key)) << key.toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, PartlyReadSettings,
    ::testing::Values(
        PartlyReadCase{"unknown_keys",
                       "{\n    \"settings.bgBlur\": false,\n"
                       "    \"settings.lyrics.karaoke\": true,\n"
                       "    \"settings.themeMode\": \"light\",\n"
                       "    \"settings.zFromANewerVersion\": {\"steps\": [1, 2]}\n}\n",
                       nullptr,
                       true,
                       {QStringLiteral("settings.lyrics.karaoke"),
                        QStringLiteral("settings.zFromANewerVersion")}},
        PartlyReadCase{"wrong_kind",
                       "{\"settings.bgBlur\": \"no\", \"settings.themeMode\": \"light\"}",
                       nullptr,
                       false,
                       {QStringLiteral("settings.bgBlur")}},
        PartlyReadCase{"cut_short",
                       "{\n    \"settings.themeMode\": \"light\",\n    \"settings.bgBlur\": fal",
                       "Some of your settings could not be read and are back to their "
                       "defaults; the others were kept.",
                       false,
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three tracks in a library; the saved session names them and one track that is gone.
TEST(Startup, RestoresTheSessionWithoutGoneTracksAndSavesPlayAndSessionAtQuit) {
    inOwnProcess([](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        TempDir music;
        QStringList ids;
        {
            // The library as an earlier run left it.
            Started earlier({QStringLiteral("--audio-output=null")});
            ASSERT_EQ(earlier.runEntryPoint(), 0);
            for (int i = 1; i <= 3; ++i) {
                test::AudioSpec spec;
                spec.container = test::AudioContainer::Flac;
                spec.seconds = 8;
                const QString path = music.filePath(QStringLiteral("song%1.flac").arg(i));
                ASSERT_TRUE(test::writeAudio(path, spec));
                ids << id_factory::trackId(path);
            }
            bool added = false;
            earlier.services().get<LibraryScanner>().addFolder(
                music.path(), &earlier.engine, [&](Result<AddedFolder> r) { added = r.ok(); });
            ASSERT_TRUE(waitUntil([&] { return added; }, 20000));
        }
        // The third track's file went away and the library forgot it.
        const QString gone = ids.takeLast();
        {
            SQLite::Database db(QDir(appSupport).filePath(QStringLiteral("library.sqlite")).toStdString(),
                                SQLite::OPEN_READWRITE);
            db.exec("DELETE FROM tracks WHERE id = '" + gone.toStdString() + "'");
        }
        QJsonArray queue;
        for (const QString& id : ids + QStringList{gone})
            queue.append(QJsonObject{{QStringLiteral("uid"), QStringLiteral("q_") + id},
                                     {QStringLiteral("trackId"), id}});
        {
            QFile file(QDir(appSupport).filePath(QStringLiteral("playback_session.json")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                 {QStringLiteral("queue"), queue},
                                                 {QStringLiteral("index"), 0}})
                           .toJson());
        }

        qint64 playedForMs = 0;
        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            auto& player = app.services().get<engine::EnginePlayerController>();
            ASSERT_TRUE(waitUntil([&] { return player.stateHolder().value().queue.size() == 2; }));
            EXPECT_EQ(player.stateHolder().value().currentTrackId(), ids.first());
            // Listening is counted by the clock while the player says it plays, which on a
            // busy machine runs ahead of the position: the time from the press to the pause
            // bounds it, however long the quit then takes.
            QElapsedTimer played;
            played.start();
            player.togglePlay();
            ASSERT_TRUE(waitUntil(
                [&] { return player.stateHolder().value().position >= std::chrono::seconds(2); },
                10000));
            player.togglePlay();
            ASSERT_TRUE(waitUntil([&] { return !player.stateHolder().value().isPlaying; }));
            playedForMs = played.elapsed();
        }  // quit

        QFile saved(QDir(appSupport).filePath(QStringLiteral("playback_session.json")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QJsonObject session = QJsonDocument::fromJson(saved.readAll()).object();
        EXPECT_EQ(session.value(QStringLiteral("queue")).toArray().size(), 2);
        EXPECT_GE(session.value(QStringLiteral("positionMs")).toDouble(), 1500);

        SQLite::Database db(QDir(appSupport).filePath(QStringLiteral("library.sqlite")).toStdString());
        SQLite::Statement plays(db, "SELECT track_id, listened_ms FROM plays");
        ASSERT_TRUE(plays.executeStep());
        EXPECT_EQ(QString::fromStdString(plays.getColumn(0).getString()), ids.first());
        const auto heard = plays.getColumn(1).getInt64();
        EXPECT_GE(heard, 1500);
        EXPECT_LE(heard, playedForMs);
        EXPECT_FALSE(plays.executeStep());
    });
}

// The first minute of a new user: the empty home page's "Add music folder" opens the
// folder chooser at the music folder, which holds one folder per album; its accept
// button, pressed as the chooser first shows, adds that whole folder, and once the sheet
// is confirmed the home page shows every album just added without a play or a restart.
TEST(Startup, AddingTheFirstFolderFillsTheHomePage) {
    inOwnProcess([](const QString& home) {
        qunsetenv("XDG_CONFIG_HOME");  // the music folder is the home's, not the tester's
        const QString music = QDir(home).filePath(QStringLiteral("Music"));
        for (int album = 1; album <= 6; ++album) {
            for (int track = 1; track <= (album <= 3 ? 3 : 2); ++track) {
                const QString path =
                    QDir(music).filePath(QStringLiteral("Album %1/%2.flac").arg(album).arg(track));
                ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
                test::AudioSpec spec;
                spec.container = test::AudioContainer::Flac;
                spec.seconds = 0.5;
                ASSERT_TRUE(test::writeAudio(path, spec));
                test::AudioTags tags;
                tags.title = QStringLiteral("Song %1").arg(track);
                tags.artist = QStringLiteral("Artist %1").arg(album);
                tags.album = QStringLiteral("Album %1").arg(album);
                tags.trackNumber = track;
                ASSERT_TRUE(test::writeTags(path, tags));
            }
        }
        Started app;
        ASSERT_EQ(app.runEntryPoint(), 0);
        QQuickWindow* window = app.window();
        ASSERT_NE(window, nullptr);
        const auto shown = [&](const char* name) -> QQuickItem* {
            auto* item = test::QmlHarness::find<QQuickItem>(window, QString::fromLatin1(name));
            return item && item->isVisible() ? item : nullptr;
        };
        // The host shows the window; pressed as a user does, the views need it shown.
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QQuickItem* add = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (add = shown("add-music-folder")) != nullptr; }));
        ASSERT_TRUE(test::QmlHarness::click(add));

        QObject* chooser = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            chooser = test::QmlHarness::find(window, QStringLiteral("file-chooser"));
            return chooser && chooser->property("opened").toBool();
        }));
        EXPECT_EQ(shown("file-chooser-folder")->property("text").toString(), music);
        ASSERT_TRUE(test::QmlHarness::click(shown("file-chooser-accept")));
        QQuickItem* confirm = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            QObject* sheet =
                test::QmlHarness::find(window, QStringLiteral("folder-playlist-sheet"));
            confirm = shown("folder-playlist-confirm");
            return confirm && sheet && sheet->property("opened").toBool();
        }));
        ASSERT_TRUE(test::QmlHarness::click(confirm));

        QQuickItem* added = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                added = shown("home-section-recently-added");
                auto* entries = added ? added->property("entries").value<QObject*>() : nullptr;
                return entries && entries->property("count").toInt() == 6;
            },
            20000));
        EXPECT_EQ(shown("home-empty"), nullptr);
    });
}

// The library is read once the window's first frame is drawn, so that reading a large
// one does not delay it: the home page's first frame shows it loading, then what the
// library holds.
TEST(Startup, TheLibraryIsReadOnceTheFirstFrameIsDrawn) {
    inOwnProcess([](const QString&) {
        Started app;
        BootstrapOptions options;
        options.libraryWaitsForTheFirstFrame = std::chrono::minutes(10);
        ASSERT_EQ(app.runBootstrap(std::move(options)), 0);
        QQuickWindow* window = app.window();
        ASSERT_NE(window, nullptr);
        const auto shown = [&](const char* name) {
            auto* item = test::QmlHarness::find<QQuickItem>(window, QString::fromLatin1(name));
            return item && item->isVisible();
        };
        // The start's own work, the session's restoring included, has run by now: what
        // it queued here has come, and the database has done what it was given.
        ASSERT_TRUE(app.playbackServicesStarted());
        ASSERT_TRUE(test::waitForPostedEvents());
        auto& database = app.services().get<AppDatabase>();
        ASSERT_TRUE(database.runAndWait([](db::Connection&) { return 0; }).ok());
        ASSERT_TRUE(test::waitForPostedEvents());

        bool drawn = false;
        bool loadingAtTheFirstFrame = false;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                if (!std::exchange(drawn, true))
                    loadingAtTheFirstFrame = shown("home-onboarding-spinner");
            },
            Qt::QueuedConnection);
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(waitUntil([&] { return drawn; }));
        EXPECT_TRUE(loadingAtTheFirstFrame) << "the library was read before the first frame";
        EXPECT_TRUE(waitUntil([&] { return shown("add-music-folder"); }))
            << "the home page did not leave its loading state";
    });
}

// A library file damaged on purpose, one page of random bytes over the tracks table or
// the likes table while the program is closed. The start says so in a notice that stays,
// the views say the library could not be read instead of showing an empty one, the
// start-up rescan ends, and the saved queue is the same file byte for byte after the
// start and after a clean exit; with the good file put back, the queue comes back.
class DamagedLibraryStart : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedLibraryStart, TellsTheUserKeepsTheQueueAndRecoversWithTheGoodFile) {
    const std::string table = GetParam();
    inOwnProcess([&](const QString& home) {
        const QString appSupport = appSupportUnder(home);
        const QString library = QDir(appSupport).filePath(QStringLiteral("library.sqlite"));
        const QString sessionFile =
            QDir(appSupport).filePath(QStringLiteral("playback_session.json"));
        TempDir music;
        QStringList ids;
        {
            Started earlier;
            ASSERT_EQ(earlier.runEntryPoint(), 0);
            for (int i = 1; i <= 3; ++i) {
                test::AudioSpec spec;
                spec.container = test::AudioContainer::Flac;
                spec.seconds = 1;
                const QString path = music.filePath(QStringLiteral("song%1.flac").arg(i));
                ASSERT_TRUE(test::writeAudio(path, spec));
                ids << id_factory::trackId(path);
            }
            bool added = false;
            earlier.services().get<LibraryScanner>().addFolder(
                music.path(), &earlier.engine, [&](Result<AddedFolder> r) { added = r.ok(); });
            ASSERT_TRUE(waitUntil([&] { return added; }, 20000));
            auto& likes = earlier.services().get<LikedTrackIdsEntry>();
            auto& listening = earlier.services().get<ListeningRepository>();
            for (const QString& id : {ids[0], ids[2]})
                listening.toggleLike(id, &earlier.engine, [](Result<void>) {});
            ASSERT_TRUE(waitUntil([&] { return likes.value().size() == 2; }));
        }
        {
            QJsonArray queue;
            for (const QString& id : ids)
                queue.append(QJsonObject{{QStringLiteral("uid"), QStringLiteral("q_") + id},
                                         {QStringLiteral("trackId"), id}});
            QFile file(sessionFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                 {QStringLiteral("queue"), queue},
                                                 {QStringLiteral("index"), 1},
                                                 {QStringLiteral("positionMs"), 400}})
                           .toJson());
        }
        const QByteArray session = test::fileBytes(sessionFile);
        test::settleWriteAheadLog(library);
        const QByteArray good = test::fileBytes(library);
        ASSERT_FALSE(good.isEmpty());
        ASSERT_GT(test::damageTablePage(library, table), 0);

        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            QQuickWindow* window = app.window();
            ASSERT_NE(window, nullptr);
            // Shown as the host shows it: its first frame starts the start-up rescan.
            window->resize(1280, 800);
            window->show();
            const auto shown = [&](const char* name) -> QQuickItem* {
                auto* item = test::QmlHarness::find<QQuickItem>(window, QString::fromLatin1(name));
                return item && item->isVisible() ? item : nullptr;
            };
            // The notice: the file is damaged, the music folders untouched, where it is.
            QQuickItem* notice = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (notice = shown("library-damage-notice")); }));
            const QString text =
                test::QmlHarness::find(window, QStringLiteral("library-damage-notice-text"))
                    ->property("text")
                    .toString();
            EXPECT_TRUE(text.contains(library)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Nothing in your music folders was touched")))
                << text.toStdString();

            // The start-up rescan ends, and no bar runs for it.
            auto& progress = app.services().get<ScanProgressEntry>();
            ASSERT_TRUE(waitUntil(
                [&] {
                    const ScanPhase phase = progress.value().phase;
                    return phase == ScanPhase::failed || phase == ScanPhase::done;
                },
                20000));
            if (table == "tracks") {
                EXPECT_EQ(progress.value().phase, ScanPhase::failed);
                // Home says the library could not be read, and that the scan stopped.
                ASSERT_TRUE(waitUntil([&] { return shown("library-unreadable"); }));
                EXPECT_EQ(shown("library-empty-view"), nullptr);
                EXPECT_EQ(shown("home-empty"), nullptr);
                ASSERT_TRUE(waitUntil([&] { return shown("scan-progress-line"); }));
                EXPECT_EQ(shown("scan-progress-bar"), nullptr);
                // The library page counts no "0 tracks".
                app.services().get<shell::TypedNavigation>().openSettingsPage(
                    QStringLiteral("library"));
                QQuickItem* folder = nullptr;
                ASSERT_TRUE(waitUntil([&] {
                    folder = test::QmlHarness::find<QQuickItem>(window,
                                                                QStringLiteral("library-folder-1"));
                    return folder != nullptr;
                }));
                EXPECT_EQ(folder->property("subtitle").toString(),
                          QStringLiteral("Tracks could not be read"));
                auto* rescan = shown("library-rescan");
                ASSERT_NE(rescan, nullptr);
                EXPECT_TRUE(rescan->isEnabled());
                // The library's songs say they could not be read, not that there are none.
                ASSERT_TRUE(app.services()
                                .get<settings::LayoutPrefsController>()
                                .setLibraryFilter(settings::LibraryFilter::songs)
                                .ok());
                app.services().get<shell::AppRouter>().go(QStringLiteral("/library"));
                // The read fails after the page opens: until then it stands as empty.
                ASSERT_TRUE(waitUntil([&] {
                    QQuickItem* empty = shown("songs-empty");
                    return empty && empty->property("title").toString() ==
                                        QStringLiteral("The library could not be read");
                }));
            }
            // The favourites say they could not be read, not "0 songs" nor an empty list.
            app.services().get<shell::TypedNavigation>().openLiked();
            QQuickItem* page = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (page = shown("page-liked")); }));
            ASSERT_TRUE(waitUntil([&] {
                auto* unreadable =
                    test::QmlHarness::find<QQuickItem>(page, QStringLiteral("library-unreadable"));
                return unreadable && unreadable->isVisible();
            }));
            if (table == "likes") {
                EXPECT_EQ(app.services().get<LikedTrackIdsEntry>().error().has_value(), true);
            }
            ASSERT_TRUE(test::waitForPostedEvents());
            EXPECT_EQ(test::fileBytes(sessionFile), session) << "changed by the start";
            auto& player = app.services().get<engine::EnginePlayerController>();
            if (table == "likes") {
                // The tracks read: the queue is back, and still nothing is written.
                ASSERT_TRUE(
                    waitUntil([&] { return player.stateHolder().value().queue.size() == 3; }));
                const int before = player.stateHolder().value().currentIndex;
                player.next();
                // The saver acts as the current item changes.
                ASSERT_TRUE(
                    waitUntil([&] { return player.stateHolder().value().currentIndex != before; }));
            }
        }  // a clean exit
        EXPECT_EQ(test::fileBytes(sessionFile), session) << "changed by the exit";

        // The good file put back brings everything back.
        QFile::remove(library);
        QFile::remove(library + QStringLiteral("-wal"));
        QFile::remove(library + QStringLiteral("-shm"));
        {
            QFile file(library);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(good);
        }
        {
            Started app;
            ASSERT_EQ(app.runEntryPoint(), 0);
            auto& player = app.services().get<engine::EnginePlayerController>();
            ASSERT_TRUE(waitUntil([&] { return player.stateHolder().value().queue.size() == 3; }));
            EXPECT_EQ(player.stateHolder().value().currentTrackId(), ids[1]);
            auto& likes = app.services().get<LikedTrackIdsEntry>();
            EXPECT_TRUE(waitUntil([&] { return likes.value().size() == 2; }));
            EXPECT_FALSE(app.services().get<AppDatabase>().damage().value().damaged);
            EXPECT_EQ(test::QmlHarness::find<QQuickItem>(app.window(),
                                                         QStringLiteral("library-damage-notice"))
                          ->isVisible(),
                      false);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Pages, DamagedLibraryStart, ::testing::Values("tracks", "likes"),
                         [](const auto& info) { return std::string(info.param); });

// libmpv refuses to start under a locale that writes numbers with a decimal comma, and
// the application applies the user's locale.
TEST(Startup, PlaysUnderAVietnameseLocale) {
    TempDir locales;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("vi_VN"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("vi_VN.UTF-8"))});
    ASSERT_TRUE(localedef.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(locales.filePath(QStringLiteral("vi_VN.UTF-8"))))
        << localedef.readAllStandardError().toStdString();
    // The child process starts with this environment, so its application applies it.
    const QByteArray savedPath = qgetenv("LOCPATH");
    const QByteArray savedAll = qgetenv("LC_ALL");
    qputenv("LOCPATH", locales.path().toUtf8());
    qputenv("LC_ALL", "vi_VN.UTF-8");
    inOwnProcess([](const QString&) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale was not applied";
        TempDir music;
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.seconds = 5;
        const QString path = music.filePath(QStringLiteral("song.flac"));
        ASSERT_TRUE(test::writeAudio(path, spec));
        Started app;
        ASSERT_EQ(app.runEntryPoint(), 0);
        bool added = false;
        app.services().get<LibraryScanner>().addFolder(
            music.path(), &app.engine, [&](Result<AddedFolder> r) { added = r.ok(); });
        ASSERT_TRUE(waitUntil([&] { return added; }, 20000));
        auto& player = app.services().get<engine::EnginePlayerController>();
        player.playTracks({id_factory::trackId(path)}, std::nullopt);
        EXPECT_TRUE(waitUntil(
            [&] { return player.stateHolder().value().position >= std::chrono::milliseconds(500); },
            10000));
        EXPECT_FALSE(player.stateHolder().value().errorTrackId.has_value());
    });
    savedPath.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", savedPath);
    savedAll.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", savedAll);
}

}  // namespace
}  // namespace lumora
