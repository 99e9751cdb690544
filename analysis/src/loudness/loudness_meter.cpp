/*
 * Measures loudness, sample peak and true peak of an interleaved stream in one pass. addFrames
 * takes the channels one by one, scans their peaks and adds their weighted, filtered energy into
 * one sum per frame, then cuts that sum into steps. closeStep joins the latest four steps into a
 * block, so neighbouring blocks share three steps. finish drains the peak scanners and gates the
 * blocks. Filter states, scanner tails and the open step carry over between calls, so steps need
 * not line up with the caller's chunks.
 */
#include "loudness/loudness_meter.h"

#include <algorithm>
#include <cmath>

namespace lumora::la {

namespace {
constexpr double kSampleScale = 1.0 / 2147483648.0;
constexpr double kSurroundWeight = 1.41;
constexpr size_t kStepsPerBlock = 4;
constexpr uint64_t kStepsPerSecond = 10;
}  // namespace

std::vector<double> loudnessChannelWeights(int channels) {
    std::vector<double> weights(static_cast<size_t>(std::max(channels, 0)), 1.0);
    if (channels == 4) {
        weights[2] = kSurroundWeight;
        weights[3] = kSurroundWeight;
    } else if (channels == 5) {
        // 5.0 has no LFE: channel 3 is the left surround, not a channel to drop.
        weights[3] = kSurroundWeight;
        weights[4] = kSurroundWeight;
    } else if (channels >= 6) {
        // With weight 0 the channel skips the filter and adds no energy in addFrames, yet it still
        // counts towards both peaks.
        weights[3] = 0.0;
        for (size_t c = 4; c < weights.size(); ++c)
            weights[c] = kSurroundWeight;
    }
    return weights;
}

LoudnessMeter::LoudnessMeter(int sampleRate, int channels)
    : sampleRate_(static_cast<uint64_t>(sampleRate)) {
    const KWeighting design = KWeighting::forSampleRate(sampleRate);
    const TruePeakFilter& filter = TruePeakFilter::instance();
    const std::vector<double> weights = loudnessChannelWeights(channels);
    channels_.reserve(weights.size());
    for (double weight : weights)
        channels_.push_back(Channel{KWeightingFilter(design), TruePeakScanner(filter), weight});
    nextBoundary_ = nextStep_ * sampleRate_ / kStepsPerSecond;
}

void LoudnessMeter::addFrames(const int32_t* interleaved, size_t frames) {
    if (frames == 0)
        return;
    const size_t stride = channels_.size();
    // Cleared on every call, because the channels below add to it in turn.
    frameEnergy_.assign(frames, 0.0);
    double samplePeak = samplePeak_;
    for (size_t c = 0; c < stride; ++c) {
        Channel& channel = channels_[c];
        // The scanner lends room behind its saved history; all frames must be written there before
        // scan runs.
        float* peakInput = channel.peak.prepare(frames);
        const int32_t* in = interleaved + c;
        if (channel.weight > 0.0) {
            for (size_t f = 0; f < frames; ++f) {
                const double x = in[f * stride] * kSampleScale;
                peakInput[f] = static_cast<float>(x);
                samplePeak = std::max(samplePeak, std::abs(x));
                const double y = channel.filter.process(x);
                frameEnergy_[f] += channel.weight * y * y;
            }
        } else {
            for (size_t f = 0; f < frames; ++f) {
                const double x = in[f * stride] * kSampleScale;
                peakInput[f] = static_cast<float>(x);
                samplePeak = std::max(samplePeak, std::abs(x));
            }
        }
        channel.peak.scan(interpolatedPeak_);
    }
    samplePeak_ = samplePeak;

    // Steps end at floor(k * fs / 10): 100 ms each, some a frame longer so that rates
    // not divisible by ten stay in step with the clock.
    size_t f = 0;
    // One call may close several steps or none. Energy of a step left open waits in stepEnergy_
    // for the next call.
    while (f < frames) {
        const uint64_t untilBoundary = nextBoundary_ - frames_;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(untilBoundary, frames - f));
        double energy = stepEnergy_;
        for (size_t i = 0; i < take; ++i)
            energy += frameEnergy_[f + i];
        stepEnergy_ = energy;
        f += take;
        frames_ += take;
        if (frames_ == nextBoundary_)
            closeStep();
    }
}

void LoudnessMeter::closeStep() {
    stepEnergies_.push_back(stepEnergy_);
    // Lengths are kept because steps can differ by a frame: at 11025 Hz the boundaries 1102 and
    // 2205 give steps of 1102 and 1103 frames.
    stepLengths_.push_back(frames_ - lastBoundary_);
    lastBoundary_ = frames_;
    ++nextStep_;
    // A rate below ten frames a second would give empty steps; keep every step at least
    // one frame long so the walk always moves on.
    nextBoundary_ = std::max(nextStep_ * sampleRate_ / kStepsPerSecond, frames_ + 1);
    stepEnergy_ = 0.0;
    const size_t steps = stepEnergies_.size();
    if (steps >= kStepsPerBlock) {
        double energy = 0.0;
        uint64_t length = 0;
        for (size_t i = steps - kStepsPerBlock; i < steps; ++i) {
            energy += stepEnergies_[i];
            length += stepLengths_[i];
        }
        // Dividing by the true length gives a mean square per frame. The first block appears with
        // the fourth step, so a shorter stream has no blocks and its loudness is minus infinity.
        blocks_.push_back(energy / static_cast<double>(length));
    }
}

LoudnessMeasurement LoudnessMeter::finish() {
    for (Channel& channel : channels_)
        channel.peak.finish(interpolatedPeak_);
    LoudnessMeasurement result;
    // A step still open at the end is not closed, so its energy enters no block, although its
    // samples have counted for the peaks.
    GatedLoudness gated = gateBlocks(blocks_);
    result.integratedLufs = gated.integratedLufs;
    result.hist = gated.hist;
    result.samplePeak = samplePeak_;
    // The scanners look only between samples, so the sample peak has to be merged in here.
    result.truePeak = std::max(interpolatedPeak_, samplePeak_);
    result.frames = frames_;
    return result;
}

}  // namespace lumora::la
