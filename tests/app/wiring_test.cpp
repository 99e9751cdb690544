// The services as start-up declares them, wired to each other: one check per seam.

#include "application.h"
#include "audio/analysis/analysis_providers.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/loudness_measured.h"
#include "audio/loudness/loudness_queue.h"
#include "audio/media/media_providers.h"
#include "core/app_lifecycle.h"
#include "core/playback_event_log.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "data/local/repositories/repository_providers.h"
#include "data/lyrics/lyrics_providers.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "domain/repositories.h"

#include "app_fixture.h"
#include "demo_library.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::AppServices;
using test::TempDir;
using test::waitUntil;

// Writes a FLAC file into the directory, tags it if asked, and returns its path, which the tests
// turn into the track id. The title decides whether tags are written: a set holding only an artist
// would be dropped. Failures are recorded with EXPECT, so the path comes back even when writing
// failed.
QString writeFlac(const TempDir& dir, const QString& name, const test::AudioTags& tags = {},
                  double seconds = 3) {
    test::AudioSpec spec;
    spec.container = test::AudioContainer::Flac;
    spec.seconds = seconds;
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::writeAudio(path, spec));
    if (!tags.title.isEmpty()) {
        EXPECT_TRUE(test::writeTags(path, tags));
    }
    return path;
}

TEST(Wiring, EveryDeclaredServiceCanBeMade) {
    AppServices app;
    const std::vector<std::string> failures = app.services().resolveAll();
    // Joins the failures one per line, so a single run reports them together instead of stopping
    // at the first.
    std::string joined;
    for (const std::string& failure : failures)
        joined += failure + "\n";
    EXPECT_TRUE(failures.empty()) << joined;
}

TEST(Wiring, ThePlayingTrackHasItsLyrics) {
    AppServices app;
    TempDir music;
    const QString song = writeFlac(music, QStringLiteral("song.flac"));
    // The lyrics file shares the base name "song" with the audio file and is written before the
    // folder is added, so it is already there when the track plays.
    music.write(QStringLiteral("song.lrc"), "[00:00.50]Hello\n[00:01.00]World\n");
    ASSERT_TRUE(app.addFolder(music.path()));

    auto& lyrics = app.services().get<CurrentLyrics>();
    app.services().get<engine::EnginePlayerController>().playTracks(
        {id_factory::trackId(song)}, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return lyrics.lyrics().has_value(); }));
    // Fatal, because front() on an empty list below would be undefined.
    ASSERT_EQ(lyrics.lyrics()->lines.size(), 2);
    EXPECT_EQ(lyrics.lyrics()->lines.front().text, QStringLiteral("Hello"));
}

TEST(Wiring, ChineseTitlesGetTheirReadingsAfterAScanAndAreFoundByThem) {
    AppServices app;
    TempDir music;
    test::AudioTags tags;
    tags.title = QStringLiteral("中文");
    tags.artist = QStringLiteral("中文");
    const QString song = writeFlac(music, QStringLiteral("song.flac"), tags);
    ASSERT_TRUE(app.addFolder(music.path()));

    // Stays empty until the callback runs, which separates "no answer yet" from "nothing found". A
    // failed search is stored as empty results, so it ends the wait and then fails on the track
    // count rather than timing out.
    std::optional<SearchResults> found;
    QObject receiver;
    app.services().get<CatalogRepository>().search(
        QStringLiteral("trung van"), &receiver,
        [&](Result<SearchResults> r) { found = r.ok() ? *r : SearchResults{}; });
    ASSERT_TRUE(waitUntil([&] { return found.has_value(); }));
    ASSERT_EQ(found->tracks.size(), 1);
    EXPECT_EQ(found->tracks.front().id, id_factory::trackId(song));
    EXPECT_EQ(found->artists.size(), 1);
}

TEST(Wiring, TheQualityChecksAskTheAnalyzersVersion) {
    AppServices app;
    const std::optional<int> analyzer =
        app.services().get<audio::LosslessAnalyzerEntry>().algoVersion();
    // Must be fatal: two empty optionals compare equal, so without a loaded library the comparison
    // below could pass while proving nothing.
    ASSERT_TRUE(analyzer.has_value()) << "the analysis library did not load";
    EXPECT_EQ(app.services().get<LosslessAlgoVersionSource>().current(), analyzer);
}

TEST(Wiring, AStoredMeasurementReachesThePlayersCounter) {
    AppServices app;
    TempDir music;
    writeFlac(music, QStringLiteral("untagged.flac"));
    ASSERT_TRUE(app.addFolder(music.path()));
    // Made first, the player holds the counter the queue raises.
    (void)app.services().get<engine::EnginePlayerController>();
    auto& counter = app.services().get<engine::LoudnessMeasuredNotifier>();
    // Taken before the queue starts, so a measurement that finishes quickly still counts as a
    // rise. The wait accepts any higher value, not exactly one more.
    const int before = counter.value();
    app.services().get<audio::LoudnessQueue>().start();
    EXPECT_TRUE(waitUntil([&] { return counter.value() > before; }, 30000));
}

TEST(Wiring, TheMediaControlsRegisterOnTheBus) {
    AppServices app;
    // Fatal, because the interface() pointer dereferenced below needs a live connection.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run on a private session bus";
    EXPECT_TRUE(audio::initSystemMedia(app.services()));
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.mpris.MediaPlayer2.lumora")));
}

TEST(Wiring, PlaybackAndLifecycleReachTheEventLog) {
    // Declared before the services so that it is destroyed after them, as the options hand them a
    // bare pointer to it.
    PlaybackEventLog log([] { return std::optional<QString>(); });
    AppServiceOptions options;
    options.eventLog = &log;
    AppServices app(options);
    TempDir music;
    const QString song = writeFlac(music, QStringLiteral("song.flac"));
    ASSERT_TRUE(app.addFolder(music.path()));

    app.services().get<engine::EnginePlayerController>().playTracks(
        {id_factory::trackId(song)}, std::nullopt);
    auto has = [&](const char* tag) {
        // The tag "track" becomes "[track] ", so the bare word elsewhere in a line does not match.
        const QString marker = QStringLiteral("[%1] ").arg(QLatin1String(tag));
        // A local copy keeps begin() and end() on the same list, and each poll of the wait takes a
        // fresh one.
        const QStringList lines = log.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return line.contains(marker); });
    };
    // Both tags must be present, but their order is left open.
    EXPECT_TRUE(waitUntil([&] { return has("track") && has("load"); }));
}

TEST(Wiring, LifecycleChangesReachTheEventLog) {
    Application application(nullptr, nullptr);
    TempDir appSupport;
    // No event log is set here, unlike in the test above; the lines are read from the shared
    // instance() instead.
    AppServiceOptions options;
    options.appSupportDir = appSupport.path();
    options.audioOutput = QStringLiteral("null");
    declareAppServices(application.services(), options,
                       std::make_unique<settings::MemoryPreferenceStore>(
                           settings::settingsAllowList(settings::defaultSettingsRegistry())));
    // Comes before the state changes, so the playback services are running when the lifecycle
    // moves to hidden.
    application.startPlaybackServices();
    application.services().get<AppLifecycle>().set(AppLifecycleState::Hidden);
    const QStringList lines = PlaybackEventLog::instance().lines();
    // Only the end of the line is compared, which leaves room for a prefix. Because it looks at
    // the last line without waiting, the entry must be written during set(), and anything logged
    // after it would fail the check.
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("[app] hidden"))) << lines.last().toStdString();
    application.services().get<AppLifecycle>().set(AppLifecycleState::Resumed);
    EXPECT_TRUE(PlaybackEventLog::instance().lines().last().endsWith(QStringLiteral("[app] resumed")));
}

// The screenshots and several view tests stand on it.
TEST(DemoLibrary, LoadsAlbumsWithCoversLikesAPlaylistAndPlays) {
    AppServices app;
    TempDir music;
    const test::DemoLibrary demo = test::buildDemoLibrary(app, music.path());
    ASSERT_EQ(demo.trackIds.size(), 12);
    auto& albums = app.services().get<AlbumsEntry>();
    // Waits for the full count, since the entry may still be filling after the library is built;
    // counting covers earlier could miss albums.
    ASSERT_TRUE(waitUntil([&] { return albums.value().size() == 4; }));
    const auto withCover = std::count_if(albums.value().begin(), albums.value().end(),
                                         [](const Album& a) { return a.artwork.uri.has_value(); });
    // Three of the four albums have artwork, so the demo also covers one without a cover.
    EXPECT_EQ(withCover, 3);
    auto& liked = app.services().get<LikedTrackIdsEntry>();
    EXPECT_TRUE(waitUntil([&] { return liked.value().size() == 3; }));
    auto& playlists = app.services().get<PlaylistsEntry>();
    // Fatal, unlike the liked-tracks check, because front() below needs a playlist to exist.
    ASSERT_TRUE(waitUntil([&] { return playlists.value().size() == 1; }));
    EXPECT_EQ(playlists.value().front().trackIds.size(), 4);
}

}  // namespace
}  // namespace lumora
