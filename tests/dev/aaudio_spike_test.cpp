// The AAudio output test page's model: a tap pauses the app's player before it asks the
// native side; without a handler it shows the failed call and starts nothing; the
// statistics keep the reply's order; leaving sends "stop" once.
#include "manual_clock.h"
#include "test_strings.h"

#include "features/dev/aaudio_spike_model.h"
#include "lumora/method_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lumora::dev {
namespace {

using namespace std::chrono_literals;
using test::qs;

// Track i gets the id "tr_i", the title "Track i" and the path "/music/i.flac", counted from 0, so
// a test can work out the path the native side should receive from the id it taps.
QList<Track> spikeTracks(int count) {
    QList<Track> tracks;
    for (int i = 0; i < count; ++i) {
        Track t;
        t.id = qs("tr_%1").arg(i);
        t.title = qs("Track %1").arg(i);
        t.setLocation(qs("/music/%1.flac").arg(i));
        t.format.codec = AudioCodec::flac;
        t.format.sampleRate = 44100;
        tracks.append(t);
    }
    return tracks;
}

TEST(AaudioSpikeTexts, JsonObjectsKeepTheirOrder) {
    // The keys are not in alphabetical order, so a parser that sorts them, as QJsonObject does,
    // would fail here. The nested object, the colon inside a string and the escaped quote in a key
    // check that the order is not read off by a naive search for quotes and colons.
    const auto entries = orderedJsonObject(qs(R"({"zeta": 1, "alpha": {"b": [1, "x:"]}, "m\"id": "s"})"));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].first, qs("zeta"));
    EXPECT_EQ((*entries)[1].first, qs("alpha"));
    EXPECT_EQ((*entries)[2].first, qs("m\"id"));
    // An array is valid JSON but not an object, so it gives no result, just as malformed text
    // does.
    EXPECT_FALSE(orderedJsonObject(qs("[1, 2]")));
    EXPECT_FALSE(orderedJsonObject(qs("not json")));
}

class AaudioSpike : public ::testing::Test {
protected:
    // Binds the model to the fixture's registry and manual clock, with a pause callback that just
    // counts. The 80 tracks exceed the 50 rows the model offers, which makes its limit visible.
    void make() {
        model = std::make_unique<AaudioSpikeModel>();
        model->bind({&channels, &clock, nullptr, [this] { ++pauses; }});
        model->setTracks(spikeTracks(80));
    }

    // The model is declared after the clock and the registry, so it is destroyed before them; it
    // still sends "stop" while it goes. The handlers append that call to calls, which is destroyed
    // before the model, so the tests reset the model themselves while calls still exists.
    player::test::ManualClock clock;
    MethodChannelRegistry channels;
    std::unique_ptr<AaudioSpikeModel> model;
    QStringList calls;
    int pauses = 0;
};

TEST_F(AaudioSpike, WithoutAHandlerATapPausesAndShowsTheFailedCall) {
    // Counts the calls but answers none of them.
    channels.setCallHandler(kAaudioSpikeChannel,
                            [this](const QString& method, const QVariant&) -> std::optional<MethodCallResult> {
                                calls << method;
                                return std::nullopt;
                            });
    make();
    EXPECT_EQ(model->rowCount(), 50);
    model->play(qs("tr_3"));
    // The player is paused even though the call then fails, because the pause comes before the
    // native side is asked.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(model->message(), qs("No handler for \"play\" on app.lumora/aaudio_spike"));
    EXPECT_TRUE(model->playingTrackId().isEmpty());
    EXPECT_FALSE(model->polling());
    // The failed start must not begin polling: five seconds pass and "play" is still the sole
    // call.
    clock.advance(5s);
    EXPECT_EQ(calls, QStringList{qs("play")});
    // Destroying the model sends "stop" even though no track ever started.
    model.reset();
    EXPECT_EQ(calls, (QStringList{qs("play"), qs("stop")}));
}

TEST_F(AaudioSpike, PlayingPollsTheStatisticsInTheirOrder) {
    QVariantMap lastPlay;
    channels.setCallHandler(kAaudioSpikeChannel,
                            [&](const QString& method, const QVariant& args) -> std::optional<MethodCallResult> {
                                calls << method;
                                if (method == qs("play")) {
                                    lastPlay = args.toMap();
                                    // A text in the reply to "play" is an error to show, while a
                                    // null reply means that playback started. Track 9 takes the
                                    // first way, the others the second.
                                    if (lastPlay.value(qs("path")) == qs("/music/9.flac"))
                                        return MethodCallResult::replied(qs("device busy"));
                                    return MethodCallResult::replied(QVariant());
                                }
                                // The statistics come as JSON text, not as a map, so "xruns" can
                                // stay ahead of "framesPerBurst", which would sort before it.
                                if (method == qs("stats"))
                                    return MethodCallResult::replied(qs(R"({"xruns": 0, "framesPerBurst": 192})"));
                                return MethodCallResult::replied(QVariant());
                            });
    make();
    // The mode is set before the tap because it travels as an argument of the "play" call.
    model->setPerformanceMode(1);
    model->play(qs("tr_2"));
    EXPECT_EQ(lastPlay.value(qs("perf")), QVariant(1));
    EXPECT_EQ(lastPlay.value(qs("path")), QVariant(qs("/music/2.flac")));
    EXPECT_EQ(model->message(), qs("Playing: Track 2"));
    EXPECT_EQ(model->playingTrackId(), qs("tr_2"));
    EXPECT_EQ(model->data(model->index(2), AaudioSpikeModel::SelectedRole), QVariant(true));
    // The clock has not moved yet, so the first statistics are asked for as part of starting, not
    // after the first interval.
    EXPECT_EQ(model->statsText(), qs("xruns: 0\nframesPerBurst: 192"));
    // Drops "play" and that first query, so that the two seconds below account for exactly two
    // polls.
    calls.clear();
    clock.advance(2s);
    EXPECT_EQ(calls, (QStringList{qs("stats"), qs("stats")}));

    // A failed start replaces the running track: its error becomes the message and no track counts
    // as playing any more.
    model->play(qs("tr_9"));
    EXPECT_EQ(model->message(), qs("device busy"));
    EXPECT_TRUE(model->playingTrackId().isEmpty());

    model->stop();
    EXPECT_FALSE(model->polling());
    // Forgets the explicit stop above, so the list shows that destruction sends its own "stop",
    // and just one.
    calls.clear();
    model.reset();
    EXPECT_EQ(calls, QStringList{qs("stop")});
}

}  // namespace
}  // namespace lumora::dev
