/*
 * Tests the bridge between a player and the system media interface from the outside, with
 * dbus-send as a client in a separate process. The bridge gets its titles from a fake item source
 * that replies later, so each test waits for an item before it asks for properties. Commands sent
 * over the bus are then checked in the player's own state. The last test needs no bus: it checks
 * the rule that decides when a state change is sent out.
 */
#include "audio/media/system_media_bridge.h"
#include "audio/player/queueing_player_controller.h"

#include "wait.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

using namespace std::chrono_literals;

// Runs a D-Bus client in another process while this one keeps answering the bus.
QString runClient(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("dbus-send"), arguments);
    // QProcess's own blocking wait would stop the event loop, the bridge could not answer, and the
    // client would hang until it gave up.
    const bool finished =
        test::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000);
    EXPECT_TRUE(finished);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Not the name the container tests use, so the two sets of tests do not compete for one name on
// the bus.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.lumora_test");

// Returns the client's whole printed reply, so tests look for a part of the text and do not parse
// it.
QString getProperty(const QString& name) {
    return runClient(
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=") + kService, QStringLiteral("/org/mpris/MediaPlayer2"),
         QStringLiteral("org.freedesktop.DBus.Properties.Get"),
         QStringLiteral("string:org.mpris.MediaPlayer2.Player"), QStringLiteral("string:") + name});
}

void call(const QString& method) {
    runClient({QStringLiteral("--session"), QStringLiteral("--print-reply"),
               QStringLiteral("--dest=") + kService, QStringLiteral("/org/mpris/MediaPlayer2"),
               QStringLiteral("org.mpris.MediaPlayer2.Player.") + method});
}

// Makes an item for any id, with a fixed stored length of 183 s. The tests of positions rely on
// that length when the player has told none.
MediaItemSource fakeItems() {
    return [](const QString& id, QObject* receiver, Reply<std::optional<MediaItem>> done) {
        MediaItem item;
        item.trackId = id;
        item.title = QStringLiteral("Title of ") + id;
        item.artist = QStringLiteral("Nhóm A, Nhóm B");
        item.duration = 183'000ms;
        // Replies on a later turn, as a database lookup would, and not at all if the receiver has
        // been destroyed by then.
        QTimer::singleShot(0, receiver, [done, item] { done(std::optional<MediaItem>(item)); });
    };
}

TEST(MediaSession, AnotherProcessReadsTheStateAndDrivesThePlayer) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "no session bus";
    player::QueueingPlayerController player;
    player.playTracks({QStringLiteral("t1"), QStringLiteral("t2")}, std::nullopt);
    player.pause();
    // The bridge works on this player and is declared after it, so it is destroyed first.
    SystemMediaBridge bridge(player, fakeItems());
    ASSERT_TRUE(bridge.start(bus, kService));
    ASSERT_TRUE(test::waitUntil([&] { return bridge.item().has_value(); }));

    const QString metadata = getProperty(QStringLiteral("Metadata"));
    EXPECT_TRUE(metadata.contains(QStringLiteral("Title of t1"))) << metadata.toStdString();
    // The interface gives lengths in microseconds: 183 s is 183000000.
    EXPECT_TRUE(metadata.contains(QStringLiteral("183000000"))) << metadata.toStdString();
    EXPECT_TRUE(
        getProperty(QStringLiteral("PlaybackStatus")).contains(QStringLiteral("\"Paused\"")));

    call(QStringLiteral("PlayPause"));
    // The player was paused, so the toggle must start it. The state can be read at once because
    // the client waited for the reply.
    EXPECT_TRUE(player.state().isPlaying);
    EXPECT_TRUE(
        getProperty(QStringLiteral("PlaybackStatus")).contains(QStringLiteral("\"Playing\"")));

    call(QStringLiteral("Next"));
    EXPECT_EQ(player.state().currentTrackId(), QStringLiteral("t2"));
    // The track changes at once but its item comes later, and until then the bridge may still hold
    // the item of t1. Waiting for just any item would not be enough.
    ASSERT_TRUE(test::waitUntil([&] { return bridge.item() && bridge.item()->trackId == "t2"; }));
    EXPECT_TRUE(getProperty(QStringLiteral("Metadata")).contains(QStringLiteral("Title of t2")));

    call(QStringLiteral("Stop"));  // pauses and keeps the queue
    EXPECT_FALSE(player.state().isPlaying);
    EXPECT_EQ(player.state().queue.size(), 2);
}

// A player whose engine has told the current track's length.
class TimedPlayer final : public player::QueueingPlayerController {
public:
    // Publishes a copy of the current state with only the duration changed, so the track, the
    // position and the play state stay as they were.
    void setDuration(player::Micros duration) {
        player::PlayerState next = state();
        next.duration = duration;
        publish(std::move(next));
    }
};

// Like call, with typed arguments after the method name, where dbus-send expects them.
void callWith(const QString& method, const QStringList& arguments) {
    runClient(QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                          QStringLiteral("--dest=") + kService,
                          QStringLiteral("/org/mpris/MediaPlayer2"),
                          QStringLiteral("org.mpris.MediaPlayer2.Player.") + method} +
              arguments);
}

// SetPosition names the track it is meant for by object path. The path comes from the bridge's own
// mapping, so it matches the one the bridge expects for that id.
QString trackArgument(const char* trackId) {
    return QStringLiteral("objpath:") +
           SystemMediaBridge::trackPath(QString::fromLatin1(trackId)).path();
}

// Writes a time as the interface wants it: 30 s becomes int64:30000000.
QString micros(std::chrono::seconds s) {
    return QStringLiteral("int64:") + QString::number(std::chrono::microseconds(s).count());
}

// As MPRIS clients expect: a position beyond the track is ignored, a seek past its end
// goes to the next track (playerctl position 500 on a 60 s track used to end it).
TEST(MediaSession, PositionsBeyondTheTrackFollowTheInterface) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "no session bus";
    struct Case {
        const char* name;
        std::chrono::seconds engineLength;  // 0: not told yet, the stored 183 s counts
        QString method;
        QStringList arguments;
        const char* track;
        std::chrono::seconds position;
    };
    // Each case starts at 20 s in t1, so an expected 20 s in t1 means that the request was
    // ignored. Seek is relative: 20 + 10 gives 30 s, 20 + 100 passes the 60 s end and moves on to
    // t2 at 0 s, and 20 - 100 stops at 0 s. SetPosition is absolute and takes effect only for the
    // current track and within its length.
    const Case cases[] = {
        {"set within", 60s, "SetPosition", {trackArgument("t1"), micros(30s)}, "t1", 30s},
        {"set beyond", 60s, "SetPosition", {trackArgument("t1"), micros(500s)}, "t1", 20s},
        {"set beyond the stored length", 0s, "SetPosition", {trackArgument("t1"), micros(500s)},
         "t1", 20s},
        {"set on another track", 60s, "SetPosition", {trackArgument("t2"), micros(30s)}, "t1",
         20s},
        {"set before the start", 60s, "SetPosition", {trackArgument("t1"), "int64:-1"}, "t1",
         20s},
        {"seek within", 60s, "Seek", {micros(10s)}, "t1", 30s},
        {"seek past the end", 60s, "Seek", {micros(100s)}, "t2", 0s},
        {"seek past the stored end", 0s, "Seek", {micros(500s)}, "t2", 0s},
        {"seek before the start", 60s, "Seek", {micros(-100s)}, "t1", 0s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedPlayer player;
        player.playTracks({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3")},
                          std::nullopt);
        // With 0 the player is left without a duration, and the bridge has to fall back on the 183
        // s of the item.
        if (c.engineLength > 0s)
            player.setDuration(c.engineLength);
        player.seek(20s);
        SystemMediaBridge bridge(player, fakeItems());
        ASSERT_TRUE(bridge.start(bus, kService));
        // The stored length comes with the item, so the cases without an engine length need it
        // before the request is sent.
        ASSERT_TRUE(test::waitUntil([&] { return bridge.item().has_value(); }));

        callWith(c.method, c.arguments);
        EXPECT_EQ(player.state().currentTrackId(), QString::fromLatin1(c.track));
        EXPECT_EQ(player.state().position, player::Micros(c.position));
        // An ignored request, a jump and a move to the next track must all leave playback running.
        EXPECT_TRUE(player.state().isPlaying);
    }
}

// Clients work out the position themselves while a track plays, so a new state is sent only if it
// differs from what they would expect.
TEST(MediaSession, PushRule) {
    player::PlayerState playing;
    playing.queue = {player::QueueItem{QStringLiteral("u1"), QStringLiteral("t1")}};
    playing.currentIndex = 0;
    playing.isPlaying = true;
    playing.position = 10s;

    struct Case {
        const char* name;
        std::function<void(player::PlayerState&)> change;
        qint64 elapsedMs;
        bool push;
    };
    // Playback was at 10 s. After 5000 ms a position of 15 s is just what was expected, so nothing
    // is sent, while 45 s is 30 s ahead and is sent. A stall counts as well: still 10 s after 3000
    // ms, where 13 s was due. Changes of play state, repeat or shuffle are sent even with no time
    // passed.
    const Case cases[] = {
        {"in step", [](auto& s) { s.position = 15s; }, 5000, false},
        {"seek 30 s", [](auto& s) { s.position = 45s; }, 5000, true},
        {"pause", [](auto& s) { s.isPlaying = false; }, 0, true},
        {"stall", [](auto& s) { s.position = 10s; }, 3000, true},
        {"repeat", [](auto& s) { s.repeat = player::RepeatMode::One; }, 0, true},
        {"shuffle", [](auto& s) { s.shuffle = true; }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player::PlayerState next = playing;
        c.change(next);
        // Both times are given on the same clock, starting at 1000 ms, so the rule has to use
        // their difference and not the later value alone.
        EXPECT_EQ(SystemMediaBridge::shouldPush(playing, 1000, next, 1000 + c.elapsedMs), c.push);
    }
    // With nothing sent before there is nothing to compare with, so the first state goes out.
    EXPECT_TRUE(SystemMediaBridge::shouldPush(std::nullopt, 0, playing, 0));
}

}  // namespace
}  // namespace lumora::audio
