/*
 * Checks how catalogue rows become media items and how the system media controls start from the
 * container's entries. The first test looks items up through the catalogue source; the others
 * declare the media services, call initSystemMedia and watch its result. The controls and the
 * tests share the container's one player, so a command sent over D-Bus shows in that player's
 * state. The test of the running controls needs a session bus and the dbus-send program.
 */
#include "audio/engine/engine_player_controller.h"
#include "audio/media/media_item.h"
#include "audio/media/media_providers.h"
#include "core/playback_event_log.h"

#include "entries_fixture.h"

#include <QProcess>

namespace lumora::test {
namespace {

using audio::MediaItem;
using namespace std::chrono_literals;

class MediaEntriesTest : public AudioEntriesTest {
protected:
    // A catalogue with two artists, an album with a picture, a track without an album and
    // one with no stored duration.
    void addLibrary() {
        addArtistRow(QStringLiteral("ar_1"), QStringLiteral("Mỹ Tâm"));
        addArtistRow(QStringLiteral("ar_2"), QStringLiteral("Đen"));
        // Only the path is used, turned into a file URL, so the picture itself need not exist.
        addAlbumRow(QStringLiteral("al_1"), QStringLiteral("Tâm 9"),
                    QStringLiteral("/art/al_1.jpg"));
        // The artists are listed against the order of their ids and of their insertion, so the
        // joined names show that the stored index decides. The row says 183 s while the file lasts
        // 3 s, which shows that the item's duration is taken from the row.
        addTrackRow({QStringLiteral("tr_1"),
                     audioFile(QStringLiteral("one"), 3),
                     QStringLiteral("Đừng hỏi em"),
                     QStringLiteral("al_1"),
                     183'000,
                     {QStringLiteral("ar_2"), QStringLiteral("ar_1")}});
        // Neither al_missing nor ar_gone has a row, and the duration is 0. The lookup must leave
        // those fields empty and still return the track.
        addTrackRow({QStringLiteral("tr_2"),
                     audioFile(QStringLiteral("two"), 3),
                     QStringLiteral("Lone"),
                     QStringLiteral("al_missing"),
                     0,
                     {QStringLiteral("ar_gone")}});
    }

    // Asks the source for one track and waits for its reply. A failed lookup fails the test, while
    // nullopt is a good answer meaning that there is no such track.
    std::optional<MediaItem> lookUp(const QString& trackId) {
        auto source = audio::catalogMediaItemSource(container_.get<CatalogRepository>());
        return awaitOk<std::optional<MediaItem>>(
            [&](QObject* receiver, Reply<std::optional<MediaItem>> done) {
                source(trackId, receiver, std::move(done));
            });
    }
};

TEST_F(MediaEntriesTest, MediaItemsComeFromTheCatalogue) {
    addLibrary();
    MediaItem full;
    full.trackId = QStringLiteral("tr_1");
    full.title = QStringLiteral("Đừng hỏi em");
    full.album = QStringLiteral("Tâm 9");
    full.artist = QStringLiteral("Đen, Mỹ Tâm");  // in the track's artist order
    full.duration = 183'000ms;
    full.artwork = QUrl::fromLocalFile(QStringLiteral("/art/al_1.jpg"));
    EXPECT_EQ(lookUp(QStringLiteral("tr_1")), full);

    // No album: no album title, no artwork; no stored duration; unknown artists skipped.
    MediaItem bare;
    bare.trackId = QStringLiteral("tr_2");
    bare.title = QStringLiteral("Lone");
    EXPECT_EQ(lookUp(QStringLiteral("tr_2")), bare);

    EXPECT_EQ(lookUp(QStringLiteral("tr_missing")), std::nullopt);
}

// Sends one message with dbus-send and returns the text it prints. The wait keeps the event loop
// turning, because the service being asked lives in this same process and could not answer
// otherwise.
QString dbus(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("dbus-send"), arguments);
    EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

const QString kService = QStringLiteral("org.mpris.MediaPlayer2.lumora");

TEST_F(MediaEntriesTest, OneCallStartsTheControlsOverTheContainersPlayer) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
    addLibrary();
    PlaybackEventLog log([] { return std::optional<QString>(); });
    audio::declareSystemMediaServices(container_, {kService, &log, {}});
    auto& player = container_.get<engine::EnginePlayerController>();
    player.playTracks({QStringLiteral("tr_1"), QStringLiteral("tr_2")}, std::nullopt);
    // Paused on purpose, so that the PlayPause sent later has to start playback.
    player.pause();

    ASSERT_TRUE(audio::initSystemMedia(container_));
    EXPECT_TRUE(audio::initSystemMedia(container_));  // once only; the same outcome
    auto& bridge = container_.get<audio::SystemMediaSession>().bridge();
    // The item comes from the database on a later turn. Asking for the metadata sooner could miss
    // the title and the artists.
    ASSERT_TRUE(waitUntil([&] { return bridge.item().has_value(); }));

    const QString metadata =
        dbus({QStringLiteral("--session"), QStringLiteral("--print-reply"),
              QStringLiteral("--dest=") + kService, QStringLiteral("/org/mpris/MediaPlayer2"),
              QStringLiteral("org.freedesktop.DBus.Properties.Get"),
              QStringLiteral("string:org.mpris.MediaPlayer2.Player"),
              QStringLiteral("string:Metadata")});
    // The joined artist names exist only in the catalogue, so finding them here proves the whole
    // path from the database to the bus.
    EXPECT_TRUE(metadata.contains(QStringLiteral("Đen, Mỹ Tâm"))) << metadata.toStdString();

    dbus({QStringLiteral("--session"), QStringLiteral("--print-reply"),
          QStringLiteral("--dest=") + kService, QStringLiteral("/org/mpris/MediaPlayer2"),
          QStringLiteral("org.mpris.MediaPlayer2.Player.PlayPause")});
    // No wait is needed: with --print-reply the client ends only once the method has replied, so
    // the player has already acted.
    EXPECT_TRUE(player.state().isPlaying);
    ASSERT_FALSE(log.lines().isEmpty());
    // The suffix shows that the command was logged as coming from the media controls.
    EXPECT_TRUE(log.lines().last().endsWith(QStringLiteral(" [media] play")))
        << log.lines().last().toStdString();
}

TEST_F(MediaEntriesTest, FailuresAreLoggedAndPlaybackGoesOn) {
    std::vector<AppLogger::Entry> logged;
    // The sink writes to a local vector through a reference, so it has to be taken off again
    // before the vector goes out of scope.
    appLogger().setSink([&](const AppLogger::Entry& e) { logged.push_back(e); });

    // Nothing declared the catalogue the media items come from.
    ServiceContainer bare;
    // A missing service is reported as false with one log entry; it must not throw into the
    // caller.
    EXPECT_FALSE(audio::initSystemMedia(bare));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message, QStringLiteral("System media integration unavailable"));

    // A bus that is not there.
    PlaybackEventLog log([] { return std::optional<QString>(); });
    // The connection name was never opened, so the bus handed to the service is not connected and
    // the start fails.
    audio::declareSystemMediaServices(
        container_,
        {kService, &log, [] { return QDBusConnection(QStringLiteral("lumora-test-no-bus")); }});
    EXPECT_FALSE(audio::initSystemMedia(container_));
    appLogger().setSink({});
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1].message, QStringLiteral("System media integration unavailable"));

    // The same container whose media controls failed must still supply a working player.
    auto& player = container_.get<engine::EnginePlayerController>();
    addTrackRow({QStringLiteral("tr_a"), audioFile(QStringLiteral("a"), 2), QStringLiteral("A")});
    player.playTracks({QStringLiteral("tr_a")}, std::nullopt);
    EXPECT_TRUE(player.state().isPlaying);
}

}  // namespace
}  // namespace lumora::test
