/*
 * Animates level meters from a precomputed timeline: band bars with falling caps, two VU needles,
 * two peak bars with hold marks, and the over and clip lamps. Each call to advance first gathers
 * the frames passed since the previous step into input_, then moves the displayed values towards
 * that input by the elapsed time. When not playing, the input is silence, so the same code lets
 * everything fall back to rest. Once at rest, further steps return early and emit nothing until
 * playback resumes.
 */
#include "features/meters/meter_animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumora::meters {

namespace {

// A record holds the peaks of the two channels in bytes 0 and 1, their RMS levels in 2 and 3 and
// the over bits in 4; byte 5 is not read here.
constexpr int kRecordBytes = 6;
constexpr int kRmsGateDb = -60;
constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

// A level byte: 0 is silence, any other b is b / 2 above the timeline's floor.
double decodeLevel(std::uint8_t byte, double floorDb) noexcept {
    // With a floor of -100 dB, byte 1 is -99.5 dB and byte 200 is 0 dB.
    return byte == 0 ? kMinusInfinity : byte / 2.0 + floorDb;
}

std::uint8_t byteAt(const QByteArray& bytes, qsizetype at) noexcept {
    return static_cast<std::uint8_t>(bytes.constData()[at]);
}

// Frames whose record and band bytes are both present.
int readableFrames(const audio::MeterTimeline& t) noexcept {
    // A short array limits the count instead of being read past its end. For 100 declared frames,
    // 540 record bytes hold 90, and 1700 level bytes at 20 bands hold 85, so 85 are readable.
    qsizetype frames = std::min<qsizetype>(t.frameCount, t.frameRecords.size() / kRecordBytes);
    if (t.bandCount > 0)
        frames = std::min<qsizetype>(frames, t.bandLevels.size() / t.bandCount);
    return static_cast<int>(std::max<qsizetype>(frames, 0));
}

}  // namespace

MeterAnimator::MeterAnimator(QObject* parent) : QObject(parent) {}

double MeterAnimator::vuDb(int channel) const noexcept {
    const double deflection = vuDeflection_[index(channel)];
    // The logarithm of zero is avoided by giving minus infinity for a needle at rest.
    return deflection > 0 ? 20 * std::log10(deflection) + kVuOffsetDb : kMinusInfinity;
}

double MeterAnimator::vuReferenceRmsDb(const audio::MeterTimeline& timeline) {
    // Decoding is monotonic in the byte above 0, so the order statistic is taken on the
    // bytes themselves; nth_element keeps the first step on an hour-long file within a
    // frame where a sort would not.
    const auto frames = static_cast<int>(
        std::min<qsizetype>(timeline.frameCount, timeline.frameRecords.size() / kRecordBytes));
    std::vector<std::uint8_t> kept;
    kept.reserve(static_cast<std::size_t>(std::max(frames, 0)));
    const QByteArray& records = timeline.frameRecords;
    for (int j = 0; j < frames; ++j) {
        const qsizetype at = static_cast<qsizetype>(j) * kRecordBytes;
        // The louder channel's RMS stands for the frame, and frames at or below -60 dB are left
        // out, so silence and fades do not pull the reference down.
        const std::uint8_t louder = std::max(byteAt(records, at + 2), byteAt(records, at + 3));
        if (decodeLevel(louder, timeline.floorDb) > kRmsGateDb)
            kept.push_back(louder);
    }
    if (kept.empty())
        return kDefaultVuRefDb;
    // The index of the upper quartile: 5 kept frames give 4 * 0.75 = 3, the second loudest; a
    // single one gives 0.
    const auto at =
        static_cast<std::ptrdiff_t>(std::lround(static_cast<double>(kept.size() - 1) * 0.75));
    std::nth_element(kept.begin(), kept.begin() + at, kept.end());
    return decodeLevel(kept[static_cast<std::size_t>(at)], timeline.floorDb);
}

void MeterAnimator::allocBands(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    bandDb_.assign(n, kFloorDb);
    capDb_.assign(n, kFloorDb);
    capHold_.assign(n, 0);
}

bool MeterAnimator::hasActivity() const noexcept {
    // The comparisons can be exact because falling values are clamped to kFloorDb or zero, and the
    // needle is snapped to zero, rather than just coming close.
    for (std::size_t c = 0; c < 2; ++c) {
        if (vuDeflection_[c] > 0 || overLamp_[c] > 0 || peakDb_[c] > kFloorDb ||
            holdDb_[c] > kFloorDb)
            return true;
    }
    if (clipTimer_ > 0)
        return true;
    const auto above = [](double db) { return db > kFloorDb; };
    return std::any_of(bandDb_.begin(), bandDb_.end(), above) ||
           std::any_of(capDb_.begin(), capDb_.end(), above);
}

void MeterAnimator::advance(const std::shared_ptr<const audio::MeterTimeline>& timeline,
                            std::chrono::microseconds position, std::chrono::microseconds elapsed,
                            bool playing) {
    // Negative time counts as none, and a long pause between steps is cut to kMaxStepSeconds so
    // the meters do not leap.
    const double dt =
        std::clamp(static_cast<double>(elapsed.count()) / 1'000'000.0, 0.0, kMaxStepSeconds);
    if (!timeline)
        playing = false;
    if (!playing && settled_ && !hasActivity())
        return;

    // Bars are cleared only when the band count differs; between timelines with equal counts they
    // move on from where they stand. The VU reference needs a pass over the whole timeline, so it
    // is worked out once per change and not per step.
    if (timeline != timeline_) {
        timeline_ = timeline;
        lastFrame_ = -1;
        if (timeline && timeline->bandCount != bandCount())
            allocBands(timeline->bandCount);
        vuRefDb_ = timeline ? vuReferenceRmsDb(*timeline) : kDefaultVuRefDb;
    }

    // Minus infinity is the neutral start for the maxima taken in gather, and what remains when no
    // frame is read.
    input_.bands.assign(bandDb_.size(), kMinusInfinity);
    input_.peaks = {kMinusInfinity, kMinusInfinity};
    input_.rmsPower = {0, 0};
    input_.over = {false, false};
    input_.clip = false;
    input_.hasFrames = false;
    if (playing)
        gather(*timeline, position);
    else
        lastFrame_ = -1;

    applyBands(dt);
    for (std::size_t c = 0; c < 2; ++c) {
        applyVu(c, dt);
        applyPeak(c, dt);
    }
    if (input_.clip)
        clipTimer_ = kClipLampSeconds;
    // The countdown includes the step that lit the lamp, and a new clip restarts the time instead
    // of adding to it.
    if (clipTimer_ > 0)
        clipTimer_ = std::max(clipTimer_ - dt, 0.0);

    // The step that reaches rest still emits changed below, so the view draws the final state
    // before the early return takes over.
    settled_ = !playing && !hasActivity();
    emit changed();
}

void MeterAnimator::gather(const audio::MeterTimeline& t, std::chrono::microseconds position) {
    const int frames = readableFrames(t);
    if (frames <= 0)
        return;
    const int end = std::min(t.frameAt(position), frames - 1);
    int start = end;
    bool fresh = true;
    // On a first read or a seek backwards only the current frame counts. Moving from frame 10 to
    // 13 reads 11, 12 and 13, so a short peak between two display frames is not lost; at 50 frames
    // per second a jump of 51 reads just the last one.
    if (lastFrame_ < 0 || end < lastFrame_) {
        start = end;
    } else if (end == lastFrame_) {
        fresh = false;
    } else if (static_cast<double>(end - lastFrame_) <= t.framesPerSecond) {
        // Every frame passed since the previous step, up to a second of them.
        start = lastFrame_ + 1;
    }
    lastFrame_ = end;
    input_.hasFrames = true;

    const int bands = std::min(bandCount(), t.bandCount);
    const char* levels = t.bandLevels.constData();
    const char* records = t.frameRecords.constData();
    for (int j = start; j <= end; ++j) {
        const char* row = levels + static_cast<qsizetype>(j) * t.bandCount;
        for (int k = 0; k < bands; ++k) {
            const double db = decodeLevel(static_cast<std::uint8_t>(row[k]), t.floorDb);
            input_.bands[static_cast<std::size_t>(k)] =
                std::max(input_.bands[static_cast<std::size_t>(k)], db);
        }
        const char* record = records + static_cast<qsizetype>(j) * kRecordBytes;
        const auto overBits = static_cast<std::uint8_t>(record[4]);
        for (std::size_t c = 0; c < 2; ++c) {
            const double peak = decodeLevel(static_cast<std::uint8_t>(record[c]), t.floorDb);
            input_.peaks[c] = std::max(input_.peaks[c], peak);
            const double rms = decodeLevel(static_cast<std::uint8_t>(record[2 + c]), t.floorDb);
            // RMS levels are averaged as power, not in dB. A silent frame adds nothing to the sum
            // but still counts in the divisor.
            if (std::isfinite(rms))
                input_.rmsPower[c] += std::pow(10.0, rms / 10);
            // Bit 0 belongs to the first channel and bit 1 to the second, while the clip lamp is
            // shared by both.
            if (overBits & (1u << c)) {
                input_.over[c] = true;
                input_.clip = true;
            }
        }
    }
    const double count = end - start + 1;
    for (std::size_t c = 0; c < 2; ++c) {
        input_.rmsPower[c] /= count;
        // A full-scale peak lights the channel's lamp; only an over bit lights the clip.
        if (input_.peaks[c] >= 0)
            input_.over[c] = true;
    }
    if (!fresh) {
        // A frame read again holds the levels but raises no new lamp events.
        input_.clip = false;
        input_.over = {false, false};
    }
}

void MeterAnimator::applyBands(double dt) {
    for (std::size_t k = 0; k < bandDb_.size(); ++k) {
        double a = std::max(input_.bands[k], kFloorDb);
        // Reduced motion shows the input as it is, without fall or hold, and leaves no timer to
        // carry on if the setting changes.
        if (reducedMotion_) {
            bandDb_[k] = capDb_[k] = a;
            capHold_[k] = 0;
            continue;
        }
        // Rises are immediate; only the fall is limited, and never to below the current input.
        if (a < bandDb_[k])
            a = std::max(a, bandDb_[k] - kBandFallDbPerSecond * dt);
        bandDb_[k] = a;
        if (a >= capDb_[k]) {
            capDb_[k] = a;
            capHold_[k] = kCapHoldSeconds;
        } else if (dt <= capHold_[k]) {
            capHold_[k] -= dt;
        } else {
            // Only the time beyond the hold counts for the fall: with 0.01 s of hold left and a
            // step of 0.05 s, the cap falls for 0.04 s. This keeps the motion independent of the
            // display rate.
            capDb_[k] = std::max(a, capDb_[k] - (dt - capHold_[k]) * kCapFallDbPerSecond);
            capHold_[k] = 0;
        }
    }
}

void MeterAnimator::applyVu(std::size_t c, double dt) {
    const double power = input_.rmsPower[c];
    // This inverts vuDb: the deflection is an amplitude ratio, hence the 20. An RMS equal to the
    // reference reads 0 dB there, and one 6 dB lower reads -6.
    const double target =
        input_.hasFrames && power > 0
            ? std::pow(10.0, (10 * std::log10(power) - vuRefDb_ - kVuOffsetDb) / 20)
            : 0.0;
    double& deflection = vuDeflection_[c];
    double& velocity = vuVelocity_[c];
    if (reducedMotion_) {
        deflection = target;
        velocity = 0;
    } else {
        // Small fixed sub-steps keep the stiff spring stable over long display frames.
        double left = dt;
        // The small limit stops the loop on a rounding remainder instead of spending a pass on it.
        while (left > 1e-9) {
            const double h = std::min(left, kVuSubStepSeconds);
            // The velocity is updated first and the new value moves the needle; this order keeps
            // the integration steadier than using the old velocity.
            velocity += ((target - deflection) * kVuStiffness - velocity * kVuDamping) * h;
            deflection += velocity * h;
            left -= h;
        }
        // The spring only approaches zero, so without the snap hasActivity would stay true and the
        // steps would go on long after the needle looked still.
        if (target == 0 && deflection < kVuRestSnap)
            deflection = velocity = 0;
        deflection = std::max(deflection, 0.0);
    }
    if (input_.over[c])
        overLamp_[c] = kOverLampSeconds;
    if (overLamp_[c] > 0)
        overLamp_[c] = std::max(overLamp_[c] - dt, 0.0);
}

void MeterAnimator::applyPeak(std::size_t c, double dt) {
    double level = std::max(input_.peaks[c], kFloorDb);
    if (reducedMotion_) {
        peakDb_[c] = holdDb_[c] = level;
        holdTimer_[c] = 0;
        return;
    }
    if (level < peakDb_[c])
        level = std::max(level, peakDb_[c] - kPeakFallDbPerSecond * dt);
    peakDb_[c] = level;
    // The mark follows a rising level at once and waits out its hold before falling. Because the
    // fall is bounded by level, the mark is never below the bar.
    if (level >= holdDb_[c]) {
        holdDb_[c] = level;
        holdTimer_[c] = kHoldSeconds;
    } else if (dt <= holdTimer_[c]) {
        holdTimer_[c] -= dt;
    } else {
        holdDb_[c] = std::max(level, holdDb_[c] - (dt - holdTimer_[c]) * kPeakFallDbPerSecond);
        holdTimer_[c] = 0;
    }
}

}  // namespace lumora::meters
