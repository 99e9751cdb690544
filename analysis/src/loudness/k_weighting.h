#pragma once

namespace lumora::la {

// Second-order section with a0 folded in.
struct Biquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// The two stages of the BS.1770 K-weighting curve (head shelf, then the RLB high-pass),
// designed for one sample rate so that 48 kHz reproduces the published coefficients.
struct KWeighting {
    Biquad shelf;
    Biquad highPass;

    static KWeighting forSampleRate(double sampleRate) noexcept;
};

// K-weighting state of one channel, transposed direct form II in double precision.
class KWeightingFilter {
public:
    explicit KWeightingFilter(const KWeighting& design) noexcept : k_(design) {}

    double process(double x) noexcept {
        const double y1 = k_.shelf.b0 * x + s1_;
        s1_ = k_.shelf.b1 * x - k_.shelf.a1 * y1 + s2_;
        s2_ = k_.shelf.b2 * x - k_.shelf.a2 * y1;
        const double y2 = k_.highPass.b0 * y1 + t1_;
        t1_ = k_.highPass.b1 * y1 - k_.highPass.a1 * y2 + t2_;
        t2_ = k_.highPass.b2 * y1 - k_.highPass.a2 * y2;
        return y2;
    }

private:
    KWeighting k_;
    double s1_ = 0.0;
    double s2_ = 0.0;
    double t1_ = 0.0;
    double t2_ = 0.0;
};

}  // namespace lumora::la
