#pragma once

#include "audio/meters/meter_timeline.h"

#include <QObject>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace lumora::meters {
Q_NAMESPACE

// The three meter faces of the player's stage. The order is the order the stage cycles
// through after the artwork.
enum class MeterStyle { spectrum, vu, peak };
Q_ENUM_NS(MeterStyle)

// Turns a file's precomputed meter timeline into the moving values the meters draw:
// spectrum bands with falling caps, a peak bar per channel with a 2 s hold marker, a
// damped VU needle per channel, an over lamp per channel and one clip lamp. Advanced
// once per displayed frame; every step that is not skipped ends with one changed().
// Levels are in dB, timers in seconds left; channel 0 is left, 1 right. UI thread only.
class MeterAnimator : public QObject {
    Q_OBJECT
    // Written by the view on every build from the platform's reduced-motion flag.
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion FINAL)

public:
    static constexpr double kFloorDb = -90;
    static constexpr double kMaxStepSeconds = 0.25;
    static constexpr double kPeakFallDbPerSecond = 20;
    static constexpr double kHoldSeconds = 2;
    static constexpr double kOverLampSeconds = 0.5;
    static constexpr double kClipLampSeconds = 2;
    static constexpr double kBandFallDbPerSecond = 36;
    static constexpr double kCapHoldSeconds = 0.5;
    static constexpr double kCapFallDbPerSecond = 12;
    static constexpr double kVuStiffness = 180.15813728999998;  // omega^2, omega = 13.4223
    static constexpr double kVuDamping = 21.744126;             // 2 zeta omega, zeta = 0.81
    static constexpr double kVuSubStepSeconds = 0.0005;
    static constexpr double kVuRestSnap = 0.0001;
    static constexpr double kVuOffsetDb = 3;
    static constexpr double kDefaultVuRefDb = -21;

    explicit MeterAnimator(QObject* parent = nullptr);

    // One step; emits changed() unless skipped (paused, at rest and nothing active).
    void advance(const std::shared_ptr<const audio::MeterTimeline>& timeline,
                 std::chrono::microseconds position, std::chrono::microseconds elapsed,
                 bool playing);

    // The needle's reading in VU: at rest on a steady input, its RMS level − vuRefDb.
    // Minus infinity while the needle lies on its stop.
    double vuDb(int channel) const noexcept;

    // The RMS level that reads 0 VU for a timeline: the 75th percentile of the louder
    // channel's RMS over the frames above −60 dB, or −21 dB without such frames.
    static double vuReferenceRmsDb(const audio::MeterTimeline& timeline);

    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool on) noexcept { reducedMotion_ = on; }

    int bandCount() const noexcept { return static_cast<int>(bandDb_.size()); }
    const std::vector<double>& bandDb() const noexcept { return bandDb_; }
    const std::vector<double>& capDb() const noexcept { return capDb_; }
    const std::vector<double>& capHold() const noexcept { return capHold_; }
    double vuDeflection(int channel) const noexcept { return vuDeflection_[index(channel)]; }
    double vuVelocity(int channel) const noexcept { return vuVelocity_[index(channel)]; }
    double overLamp(int channel) const noexcept { return overLamp_[index(channel)]; }
    double peakDb(int channel) const noexcept { return peakDb_[index(channel)]; }
    double holdDb(int channel) const noexcept { return holdDb_[index(channel)]; }
    double holdTimer(int channel) const noexcept { return holdTimer_[index(channel)]; }
    double clipTimer() const noexcept { return clipTimer_; }
    double vuRefDb() const noexcept { return vuRefDb_; }
    bool settled() const noexcept { return settled_; }
    int lastFrame() const noexcept { return lastFrame_; }

signals:
    void changed();

private:
    using PerChannel = std::array<double, 2>;

    // What the frames gathered by one step hold.
    struct Input {
        std::vector<double> bands;  // highest level of each band
        std::array<double, 2> peaks{};
        std::array<double, 2> rmsPower{};  // mean linear power
        std::array<bool, 2> over{};
        bool clip = false;
        bool hasFrames = false;
    };

    static std::size_t index(int channel) noexcept { return channel == 1 ? 1 : 0; }

    void allocBands(int count);
    bool hasActivity() const noexcept;
    void gather(const audio::MeterTimeline& timeline, std::chrono::microseconds position);
    void applyBands(double dt);
    void applyVu(std::size_t channel, double dt);
    void applyPeak(std::size_t channel, double dt);

    bool reducedMotion_ = false;
    std::vector<double> bandDb_;
    std::vector<double> capDb_;
    std::vector<double> capHold_;
    PerChannel vuDeflection_{0, 0};
    PerChannel vuVelocity_{0, 0};
    PerChannel overLamp_{0, 0};
    PerChannel peakDb_{kFloorDb, kFloorDb};
    PerChannel holdDb_{kFloorDb, kFloorDb};
    PerChannel holdTimer_{0, 0};
    double clipTimer_ = 0;
    int lastFrame_ = -1;
    std::shared_ptr<const audio::MeterTimeline> timeline_;
    bool settled_ = true;
    double vuRefDb_ = kDefaultVuRefDb;
    // The input of the running step, kept between steps so that a step allocates nothing.
    Input input_;
};

}  // namespace lumora::meters
