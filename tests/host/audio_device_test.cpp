// The audio-device channel against a PulseAudio server the test starts for itself.
#include "audio_device_channel.h"

#include "pulse_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

namespace lumora::host {
namespace {

using test::NullSink;
using test::PrivatePulseServer;

// The fixture lists this sink first, and the tests count on it being the default: "auto", a bare
// "pulse" and an empty id are all expected to answer with its figures.
const QString kFloatSink = QStringLiteral("lumora_float");
const QString kS24Sink = QStringLiteral("lumora_s24");
// These tests check answers, not how soon they come: a test server on a machine busy with
// other suites may take longer than the program's own bound to answer, which the stuck
// server's test checks.
constexpr std::chrono::seconds kAnswerBound{60};

// The id is a QVariant rather than a QString so that a case can send one of the wrong type, such
// as the integer 7.
QVariantMap device(const QVariant& id) {
    return {{QStringLiteral("deviceId"), id}};
}

// Both values go in untouched, so a case can send an integer, text or NaN where a double belongs.
QVariantMap volumeRequest(const QVariant& id, const QVariant& scalar) {
    return {{QStringLiteral("deviceId"), id}, {QStringLiteral("scalar"), scalar}};
}

// Replies are compared as whole maps, so a missing or additional key fails a test just as a wrong
// figure does.
QVariant mixFormat(int rate, int bits, int channels, bool isFloat) {
    return QVariantMap{{QStringLiteral("sampleRate"), rate},
                       {QStringLiteral("bits"), bits},
                       {QStringLiteral("channels"), channels},
                       {QStringLiteral("float"), isFloat}};
}

// The reply's "scalar", or NaN when there is none.
double levelOf(const std::optional<QVariant>& reply) {
    // Both no value at all and a null value end here. NaN equals no number, so an EXPECT_DOUBLE_EQ
    // on the result fails instead of mistaking a missing level for silence.
    if (!reply || reply->typeId() != QMetaType::QVariantMap)
        return std::nan("");
    return reply->toMap().value(QStringLiteral("scalar")).toDouble();
}

class AudioDevice : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the bodies may use
    // server_ and channel_ without checking them for null.
    void SetUp() override {
        if (PrivatePulseServer::program().isEmpty())
            GTEST_SKIP() << "pulseaudio is not installed (tools/packages.txt lists it)";
        // The two sinks differ in rate, width and sample type, so a mix format reply shows by
        // itself which of them was asked.
        server_ = std::make_unique<PrivatePulseServer>(
            QList<NullSink>{{kFloatSink, QStringLiteral("float32le"), 48000, 2},
                            {kS24Sink, QStringLiteral("s24le"), 44100, 2}});
        ASSERT_TRUE(server_->running()) << server_->error().toStdString();
        channel_ = std::make_unique<AudioDeviceChannel>(
            PulseSinks::Options{server_->address(), kAnswerBound});
    }

    // Two kinds of "nothing" must stay apart in what this returns: std::nullopt means the channel
    // does not know the method, while a null QVariant means it knows the method but has no value
    // to give.
    std::optional<QVariant> call(const char* method, const QVariant& arguments = {}) {
        return channel_->handle(QString::fromLatin1(method), arguments);
    }

    double level(const QString& id) { return levelOf(call("getVolume", device(id))); }

    // pactl against the test's server, for what the channel itself does not do.
    bool pactl(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") +
                                                           QString::fromUtf8(server_->address())} +
                                                   arguments);
        // False also covers a pactl that could not be started or ran past ten seconds. Callers
        // wrap this in ASSERT_TRUE, because the levels checked afterwards mean nothing if the
        // change was not made.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Members are destroyed in reverse order, so the channel goes first, while its server still
    // exists. Swapping these two lines would turn that round.
    std::unique_ptr<PrivatePulseServer> server_;
    std::unique_ptr<AudioDeviceChannel> channel_;
};

struct MixCase {
    const char* name;
    QVariant arguments;
    QVariant expected;  // null: no value
};

TEST_F(AudioDevice, MixFormatOfTheSinkEachDeviceIdNames) {
    const QVariant floatSink = mixFormat(48000, 32, 2, true);
    const QVariant s24Sink = mixFormat(44100, 24, 2, false);
    // Whatever names no sink falls back to the default one: missing or mistyped arguments, an
    // empty id, "auto", or a bare prefix. Otherwise a "pulse/" or "pipewire/" prefix is optional
    // before the sink's name. "Auto" is thus looked up as a sink name and not found. An unknown
    // name gives a null value and never the default sink's format.
    const MixCase cases[] = {
        {"no_arguments", QVariant(), floatSink},
        {"arguments_not_a_map", QVariant(QStringLiteral("pulse/lumora_s24")), floatSink},
        {"device_id_not_a_string", device(7), floatSink},
        {"empty", device(QString()), floatSink},
        {"auto", device(QStringLiteral("auto")), floatSink},
        {"bare_pulse", device(QStringLiteral("pulse")), floatSink},
        {"bare_pipewire", device(QStringLiteral("pipewire")), floatSink},
        {"pulse_prefix_only", device(QStringLiteral("pulse/")), floatSink},
        {"pulse_default_sink", device(QStringLiteral("pulse/lumora_float")), floatSink},
        {"pulse_other_sink", device(QStringLiteral("pulse/lumora_s24")), s24Sink},
        {"pipewire_other_sink", device(QStringLiteral("pipewire/lumora_s24")), s24Sink},
        {"sink_name_alone", device(QStringLiteral("lumora_s24")), s24Sink},
        {"auto_is_case_sensitive", device(QStringLiteral("Auto")), QVariant()},
        {"unknown_sink", device(QStringLiteral("pulse/unplugged_dac")), QVariant()},
        {"unknown_pipewire_node", device(QStringLiteral("pipewire/unplugged_dac")), QVariant()},
        {"alsa_exclusive_device", device(QStringLiteral("alsa/hw:0,0")), QVariant()},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QVariant> reply = call("getMixFormat", c.arguments);
        // This has to come before the dereference below. Being an ASSERT, it also ends the whole
        // test, so the cases after a failing one do not run.
        ASSERT_TRUE(reply.has_value()) << "answered as not implemented";
        EXPECT_EQ(*reply, c.expected);
    }
}

TEST_F(AudioDevice, VolumeReportsLevelHardwareFlagAndMute) {
    // The sinks start at full level and unmuted, which the later tests rely on as well.
    EXPECT_EQ(call("getVolume", device(QStringLiteral("auto"))),
              QVariant(QVariantMap{{QStringLiteral("hardware"), false},
                                   {QStringLiteral("scalar"), 1.0},
                                   {QStringLiteral("muted"), false}}));
    ASSERT_TRUE(pactl({QStringLiteral("set-sink-mute"), kS24Sink, QStringLiteral("1")}));
    // Above 100 % the level reads as full; the loudest channel counts.
    ASSERT_TRUE(pactl({QStringLiteral("set-sink-volume"), kS24Sink, QStringLiteral("32768"),
                       QStringLiteral("98304")}));
    // PulseAudio's 100 % is 65536, so the channels stand at 0.5 and 1.5. The louder one counts and
    // is capped, giving 1.0. The mute shows in its own flag and does not pull the level down to 0.
    EXPECT_EQ(call("getVolume", device(QStringLiteral("pulse/lumora_s24"))),
              QVariant(QVariantMap{{QStringLiteral("hardware"), false},
                                   {QStringLiteral("scalar"), 1.0},
                                   {QStringLiteral("muted"), true}}));
    ASSERT_TRUE(pactl({QStringLiteral("set-sink-volume"), kS24Sink, QStringLiteral("16384"),
                       QStringLiteral("49152")}));
    // Now the channels are at 16384 / 65536 = 0.25 and 49152 / 65536 = 0.75. An average would read
    // 0.5, so 0.75 proves that the maximum is taken.
    EXPECT_DOUBLE_EQ(level(QStringLiteral("pulse/lumora_s24")), 0.75);

    // For a device that cannot be found the answer is a null value, not std::nullopt: the method
    // itself is implemented.
    for (const char* id : {"pulse/unplugged_dac", "alsa/hw:1,0"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(call("getVolume", device(QString::fromLatin1(id))), QVariant());
    }
}

TEST_F(AudioDevice, SetVolumeScalesTheNamedSinkKeepingItsBalance) {
    EXPECT_EQ(call("setVolume", volumeRequest(QStringLiteral("pulse/lumora_s24"), 0.5)),
              QVariant(true));
    EXPECT_DOUBLE_EQ(level(QStringLiteral("pulse/lumora_s24")), 0.5);
    EXPECT_DOUBLE_EQ(level(QStringLiteral("auto")), 1.0);  // the default sink is another

    // An empty id sets the default sink, so the level is read back under that sink's own name. The
    // next pair does the reverse, setting through "auto" and reading through the empty id.
    EXPECT_EQ(call("setVolume", volumeRequest(QString(), 0.25)), QVariant(true));
    EXPECT_DOUBLE_EQ(level(QStringLiteral("pulse/lumora_float")), 0.25);
    EXPECT_EQ(call("setVolume", volumeRequest(QStringLiteral("auto"), 1.0)), QVariant(true));
    EXPECT_DOUBLE_EQ(level(QString()), 1.0);

    // Left at a quarter of the right: the right goes to 0.8, the left stays a quarter of it.
    ASSERT_TRUE(pactl({QStringLiteral("set-sink-volume"), kS24Sink, QStringLiteral("8192"),
                       QStringLiteral("32768")}));
    EXPECT_EQ(call("setVolume", volumeRequest(QStringLiteral("pipewire/lumora_s24"), 0.8)),
              QVariant(true));
    // The channel's reply carries a single level for all channels, so the balance is read per
    // channel over a separate connection to the same server.
    PulseSinks sinks({server_->address(), kAnswerBound});
    const std::optional<SinkFigures> figures = sinks.sink(kS24Sink.toUtf8());
    ASSERT_TRUE(figures.has_value());
    // The checks below index values[0] and values[1], so the count has to be certain first.
    ASSERT_EQ(figures->volume.channels, 2);
    // 0.8 * 65536 = 52428.8, which rounds to 52429. Truncating would give 52428 and fail here.
    EXPECT_EQ(figures->volume.values[1],
              static_cast<pa_volume_t>(std::lround(0.8 * PA_VOLUME_NORM)));
    // Volumes are whole steps, so a quarter of 52429 (13107.25) cannot be met exactly: 13107 /
    // 52429 is about 0.249995. The tolerance of 1e-4 is about five steps wide, enough for rounding
    // but not for a lost balance.
    EXPECT_NEAR(static_cast<double>(figures->volume.values[0]) / figures->volume.values[1], 0.25,
                1e-4);
}

TEST_F(AudioDevice, SetVolumeRefusesBadLevelsAndUnknownDevicesTouchingNothing) {
    // Starting from 0.5, a level no case below asks for, makes any change to this sink visible.
    // The default sink stays at 1.0 for the same reason.
    ASSERT_EQ(call("setVolume", volumeRequest(QStringLiteral("pulse/lumora_s24"), 0.5)),
              QVariant(true));
    struct Refused {
        const char* name;
        QVariant arguments;
    };
    // The level must be a double from 0 to 1. The integers 1 and 0 and the text "0.7" are refused
    // though QVariant could convert them. NaN needs its own case because it compares false with
    // both bounds, so a test for "below 0 or above 1" alone would let it through.
    const Refused cases[] = {
        {"above_one", volumeRequest(QStringLiteral("pulse/lumora_s24"), 1.01)},
        {"below_zero", volumeRequest(QStringLiteral("pulse/lumora_s24"), -0.01)},
        {"nan", volumeRequest(QStringLiteral("pulse/lumora_s24"),
                              std::numeric_limits<double>::quiet_NaN())},
        {"infinity", volumeRequest(QStringLiteral("pulse/lumora_s24"),
                                   std::numeric_limits<double>::infinity())},
        {"integer_one", volumeRequest(QStringLiteral("pulse/lumora_s24"), 1)},
        {"integer_zero", volumeRequest(QStringLiteral("pulse/lumora_s24"), 0)},
        {"text", volumeRequest(QStringLiteral("pulse/lumora_s24"), QStringLiteral("0.7"))},
        {"no_scalar", device(QStringLiteral("pulse/lumora_s24"))},
        {"no_arguments", QVariant()},
        {"unknown_device", volumeRequest(QStringLiteral("pulse/unplugged_dac"), 0.1)},
        {"alsa_device", volumeRequest(QStringLiteral("alsa/hw:0,0"), 0.1)},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call("setVolume", c.arguments), QVariant(false));
        EXPECT_DOUBLE_EQ(level(QStringLiteral("pulse/lumora_s24")), 0.5);
        // An unknown or ALSA device must not fall back to the default sink, which would then stand
        // at 0.1.
        EXPECT_DOUBLE_EQ(level(QStringLiteral("auto")), 1.0);
    }
}

TEST_F(AudioDevice, OtherMethodsAreNotImplemented) {
    // The second name differs from a known method only in case, so method names are matched
    // exactly.
    EXPECT_EQ(call("getDevices"), std::nullopt);
    EXPECT_EQ(call("getmixformat"), std::nullopt);
}

TEST_F(AudioDevice, ConnectsAgainAfterTheServerRestarts) {
    EXPECT_EQ(call("getMixFormat"), mixFormat(48000, 32, 2, true));
    server_->stop();
    // With the server gone the methods still count as implemented: they answer null and false, not
    // std::nullopt.
    EXPECT_EQ(call("getMixFormat"), QVariant());
    EXPECT_EQ(call("setVolume", volumeRequest(QString(), 0.5)), QVariant(false));
    ASSERT_TRUE(server_->restart()) << server_->error().toStdString();
    // The same channel object is used throughout, so it has to drop its dead connection and open a
    // new one by itself.
    EXPECT_EQ(call("getMixFormat", device(QStringLiteral("pulse/lumora_s24"))),
              mixFormat(44100, 24, 2, false));
}

TEST(AudioDeviceWithoutSinks, AnswersNullAndFalse) {
    if (PrivatePulseServer::program().isEmpty())
        GTEST_SKIP() << "pulseaudio is not installed (tools/packages.txt lists it)";
    // The fixture's server has two sinks, so this test starts one with an empty list.
    PrivatePulseServer server({});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    AudioDeviceChannel channel({server.address()});
    for (const QString& id : {QString(), QStringLiteral("auto"), QStringLiteral("pulse/any")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(channel.handle(QStringLiteral("getMixFormat"), device(id)), QVariant());
        EXPECT_EQ(channel.handle(QStringLiteral("getVolume"), device(id)), QVariant());
        EXPECT_EQ(channel.handle(QStringLiteral("setVolume"), volumeRequest(id, 0.5)),
                  QVariant(false));
    }
}

TEST(AudioDeviceWithoutServer, AnswersNullAndFalse) {
    QTemporaryDir dir;
    // The folder is new and empty, so no socket exists at this path and connecting fails.
    AudioDeviceChannel channel({"unix:" + QFile::encodeName(dir.filePath(QStringLiteral("none")))});
    EXPECT_EQ(channel.handle(QStringLiteral("getMixFormat"), QVariant()), QVariant());
    EXPECT_EQ(channel.handle(QStringLiteral("getVolume"), QVariant()), QVariant());
    EXPECT_EQ(channel.handle(QStringLiteral("setVolume"), volumeRequest(QString(), 0.5)),
              QVariant(false));
}

// A socket that takes connections and never says a word.
class StuckServer {
public:
    // Nothing calls accept(): the kernel completes connections into the listen backlog by itself.
    // A client therefore connects and can send, but waits in vain for a reply.
    explicit StuckServer(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The structure was zeroed and one byte is held back, so the path stays null-terminated.
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        listening_ =
            fd_ >= 0 &&
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(fd_, 8) == 0;
    }
    ~StuckServer() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool listening() const noexcept { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

TEST(AudioDeviceWithStuckServer, GivesUpAfterItsBound) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stuck"));
    // Declared after dir, so the socket is closed before the folder holding it is removed.
    StuckServer stuck(path);
    ASSERT_TRUE(stuck.listening());
    // The short bound stands in for the fixture's 60 seconds. The server never answers, so only
    // this bound can bring the calls below to an end.
    AudioDeviceChannel channel({"unix:" + QFile::encodeName(path), std::chrono::milliseconds(200)});
    EXPECT_EQ(channel.handle(QStringLiteral("getMixFormat"), QVariant()), QVariant());
    EXPECT_EQ(channel.handle(QStringLiteral("setVolume"), volumeRequest(QString(), 0.5)),
              QVariant(false));
}

struct BitsCase {
    pa_sample_format_t format;
    std::optional<int> bits;
};

TEST(SampleBits, NamesEveryFormatBySignificantBits) {
    // The count is of bits that carry signal, not of storage: S24_32 keeps 24 bits in a 32-bit
    // word and counts as 24, and A-law and u-law count their 8 coded bits.
    const BitsCase cases[] = {
        {PA_SAMPLE_U8, 8},         {PA_SAMPLE_ALAW, 8},
        {PA_SAMPLE_ULAW, 8},       {PA_SAMPLE_S16LE, 16},
        {PA_SAMPLE_S16BE, 16},     {PA_SAMPLE_S24LE, 24},
        {PA_SAMPLE_S24BE, 24},     {PA_SAMPLE_S24_32LE, 24},
        {PA_SAMPLE_S24_32BE, 24},  {PA_SAMPLE_S32LE, 32},
        {PA_SAMPLE_S32BE, 32},     {PA_SAMPLE_FLOAT32LE, 32},
        {PA_SAMPLE_FLOAT32BE, 32}, {PA_SAMPLE_INVALID, std::nullopt},
    };
    for (const BitsCase& c : cases) {
        // PulseAudio has no name for PA_SAMPLE_INVALID and returns null, so the trace needs a text
        // of its own.
        SCOPED_TRACE(pa_sample_format_to_string(c.format) ? pa_sample_format_to_string(c.format)
                                                          : "invalid");
        EXPECT_EQ(sampleBits(c.format), c.bits);
    }
    // Only float32 is floating point; a sink of an unreadable format gives no value.
    SinkFigures sink;
    // S32 and float32 are both 32 bits wide, so only the "float" flag tells their replies apart.
    sink.spec = {PA_SAMPLE_S32LE, 96000, 2};
    EXPECT_EQ(mixFormatReply(sink), mixFormat(96000, 32, 2, false));
    sink.spec = {PA_SAMPLE_INVALID, 48000, 2};
    EXPECT_EQ(mixFormatReply(sink), QVariant());
}

}  // namespace
}  // namespace lumora::host
