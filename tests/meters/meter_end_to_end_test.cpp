// A generated sine through the analysis library's meter timeline and the animator: the
// held peak and the VU reference are the sine's peak and RMS levels.
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/meters/meter_timeline.h"
#include "features/meters/meter_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace lumora::meters {
namespace {

using std::chrono::microseconds;

std::shared_ptr<const audio::MeterTimeline> analyse(const QString& file) {
    audio::NativeMeterTimelineLoader loader(qEnvironmentVariable("LUMORA_DATA_DIR"));
    audio::CancelToken token;
    QObject receiver;
    std::optional<audio::MeterTimelineResult> result;
    loader.load(file, token, &receiver, [&](audio::MeterTimelineResult r) { result = std::move(r); });
    EXPECT_TRUE(lumora::test::waitUntil([&] { return result.has_value(); }, 60000));
    const auto* loaded = result ? std::get_if<audio::MeterTimelineLoaded>(&*result) : nullptr;
    if (!loaded)
        return nullptr;
    return std::make_shared<const audio::MeterTimeline>(loaded->timeline);
}

TEST(MeterEndToEnd, ASineReadsItsPeakAndRmsLevels) {
    lumora::test::TempDir dir;
    const QString file = dir.filePath(QStringLiteral("sine.wav"));
    lumora::test::AudioSpec spec;
    spec.seconds = 4;
    spec.frequencyHz = 997;
    spec.amplitude = 0.5;
    ASSERT_TRUE(lumora::test::writeAudio(file, spec));
    const double peakDb = 20 * std::log10(spec.amplitude);
    const double rmsDb = peakDb - 10 * std::log10(2.0);

    const auto timeline = analyse(file);
    ASSERT_NE(timeline, nullptr);
    ASSERT_GT(timeline->frameCount, 100);

    // Played through at 60 frames a second.
    MeterAnimator animator;
    const microseconds step(16'667);
    const microseconds end(static_cast<long long>(timeline->frameCount / timeline->framesPerSecond *
                                                  1'000'000));
    for (microseconds at(0); at < end - microseconds(100'000); at += step)
        animator.advance(timeline, at, step, true);

    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        EXPECT_NEAR(animator.holdDb(channel), peakDb, 0.5);
        EXPECT_NEAR(animator.peakDb(channel), peakDb, 0.5);
        // A steady signal at the reference level rests at 0 VU.
        EXPECT_NEAR(animator.vuDb(channel), 0, 0.5);
    }
    EXPECT_NEAR(animator.vuRefDb(), rmsDb, 0.5);
    EXPECT_EQ(animator.vuRefDb(), MeterAnimator::vuReferenceRmsDb(*timeline));
}

}  // namespace
}  // namespace lumora::meters
