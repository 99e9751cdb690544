// The USB output test page's model: without a handler every action prints that the spike
// is Android-only and nothing opens; with a test handler on the channel the device list,
// the statistics line and the polling follow the replies.
#include "manual_clock.h"
#include "test_strings.h"

#include "features/dev/spike_texts.h"
#include "features/dev/usb_spike_model.h"
#include "lumora/method_channel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::dev {
namespace {

using namespace std::chrono_literals;
using test::qs;

// Formatting is tested on plain reply maps, with no model or channel, so a changed word, space or
// line break in the text shows up here first.
TEST(UsbSpikeTexts, StatisticsLine) {
    // A reply with every statistic the line prints. The elapsed 12345 ms must come out as 12.3s,
    // that is 12.345 seconds with one decimal.
    const QVariantMap full{{qs("state"), qs("running")}, {qs("elapsedMs"), 12345},
                           {qs("urbsSubmitted"), 40}, {qs("urbsCompleted"), 38},
                           {qs("underruns"), 0}, {qs("packetErrors"), 1}, {qs("urbErrors"), 2},
                           {qs("feedbackSamplesPerUnit"), 44.1}, {qs("nominalSamplesPerUnit"), 44},
                           {qs("feedbackReports"), 9}, {qs("feedbackRejected"), 0},
                           {qs("minPacketBytes"), 176}, {qs("maxPacketBytes"), 180}, {qs("ringMs"), 40}};
    struct Case {
        QVariantMap stats;
        const char* text;
    };
    // Each variant is a copy of the full map with a single key changed, so a failure points at the
    // handling of that key. A missing elapsedMs counts as zero and prints 0.0s.
    QVariantMap noElapsed = full;
    noElapsed.remove(qs("elapsedMs"));
    QVariantMap emptyError = full;
    emptyError[qs("error")] = QString();
    QVariantMap error = full;
    error[qs("error")] = qs("stall");
    const char* body = "  URBs 40/38  underruns 0  pktErr 1  urbErr 2\nfeedback 44.1 (nominal 44) "
                       "reports 9 rejected 0  pkt 176-180 B  ring 40 ms";
    for (const Case& c : {Case{full, "running 12.3s"}, Case{noElapsed, "running 0.0s"},
                          Case{emptyError, "running 12.3s"}}) {
        EXPECT_EQ(formatUsbStats(c.stats), qs(c.text) + qs(body));
        EXPECT_FALSE(formatUsbStats(c.stats).contains(qs("ERROR")));
    }
    // An error goes at the very end after two spaces. An empty error string is treated like a
    // missing one and adds nothing, which the loop above checks.
    EXPECT_TRUE(formatUsbStats(error).endsWith(qs("  ERROR: stall")));
    // With only a closed state the formatter gives the short form and not a body full of zeros.
    EXPECT_EQ(formatUsbStats({{qs("state"), qs("closed")}}), qs("stats: closed"));
    EXPECT_EQ(indentedJson(QVariantList{QVariantMap{{qs("a"), 1}}}), qs("[\n  {\n    \"a\": 1\n  }\n]"));
}

class UsbSpike : public ::testing::Test {
protected:
    // The clock and the channels stand before the model because bind() hands both to it. Members
    // are destroyed in reverse order, so the model goes first.
    player::test::ManualClock clock;
    MethodChannelRegistry channels;
    UsbSpikeModel model;
};

TEST_F(UsbSpike, WithoutAHandlerEveryActionSaysAndroidOnly) {
    model.bind(&channels, clock, nullptr);
    model.list();
    EXPECT_EQ(model.outputText(), qs("listDevices: USB spike is Android-only\n"));
    model.openDevice();
    EXPECT_FALSE(model.opened());
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(model.statsText(), qs("stats: (not open)"));
    EXPECT_FALSE(model.polling());
    // A path of spaces counts as empty and gets the hint instead of the Android-only text.
    model.playFile(qs("   "));
    EXPECT_TRUE(model.outputText().endsWith(qs("Enter a FLAC path or pick one from the library first.\n")));
}

TEST_F(UsbSpike, RepliesFillTheDeviceTheOutputAndTheStatistics) {
    QStringList calls;
    // The handler captures this list by reference, so a device appended later is in the next
    // listDevices reply without a new handler.
    QVariantList devices{QVariantMap{{qs("name"), qs("hub")}, {qs("hasAudio"), false}}};
    channels.setCallHandler(kUsbSpikeChannel,
                            [&](const QString& method, const QVariant& args) -> std::optional<MethodCallResult> {
                                calls << method + qs(":") + spikeText(args);
                                if (method == qs("listDevices"))
                                    return MethodCallResult::replied(devices);
                                if (method == qs("open"))
                                    return MethodCallResult::replied(QVariantMap{{qs("ok"), true}});
                                if (method == qs("stats"))
                                    return MethodCallResult::replied(QVariantMap{{qs("state"), qs("closed")}});
                                if (method == qs("stop"))
                                    return MethodCallResult::failed({qs("E1"), qs("not playing")});
                                // Any other method counts as unhandled, so closeDevice below must
                                // reset the model without a prepared reply.
                                return std::nullopt;
                            });
    model.bind(&channels, clock, nullptr);
    model.list();
    EXPECT_EQ(model.deviceName(), std::nullopt);  // no device has audio
    model.openDevice();
    // Without a chosen device, open is still sent, with an explicit null name.
    EXPECT_EQ(calls.back(), qs("open:{\"name\":null}"));
    devices.append(QVariantMap{{qs("name"), qs("dac")}, {qs("hasAudio"), true}});
    model.list();
    EXPECT_EQ(model.deviceName(), qs("dac"));
    EXPECT_TRUE(model.outputText().startsWith(qs("[\n  {\n")));

    model.openDevice();
    EXPECT_TRUE(model.opened());
    EXPECT_TRUE(model.outputText().endsWith(qs("open: {\"ok\":true}\n")));
    // Clearing leaves only the polling calls to count. Two calls within 1200 ms fit an even
    // interval above 400 ms and up to 600 ms.
    calls.clear();
    clock.advance(1200ms);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(model.statsText(), qs("stats: closed"));
    model.stop();
    EXPECT_TRUE(model.outputText().endsWith(qs("stop FAILED: E1 not playing\n")));
    model.closeDevice();
    EXPECT_FALSE(model.polling());
    EXPECT_EQ(model.statsText(), qs("stats: (not open)"));
    // Two more seconds pass on the clock with no call, which shows that the polling really ended
    // and not just its flag.
    calls.clear();
    clock.advance(2s);
    EXPECT_EQ(calls, QStringList{});
}

}  // namespace
}  // namespace lumora::dev
