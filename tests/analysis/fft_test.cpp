/*
 * Checks RealFft's power output against a slow direct transform on random input, and against
 * inputs whose spectrum is known by formula. A transform of n samples gives n / 2 unscaled powers,
 * for bins 0 to n / 2 - 1; the Nyquist bin is not among them. The last test covers which lengths
 * are accepted.
 */
#include "fft/real_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace lumora::la {
namespace {

// Sums the DFT by its definition in double precision, as the reference. The cost grows with n
// squared.
std::vector<double> directPower(const std::vector<float>& x) {
    const std::size_t n = x.size();
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        std::complex<double> sum;
        for (std::size_t j = 0; j < n; ++j) {
            const double angle = -2.0 * std::numbers::pi * double(k) * double(j) / double(n);
            sum += double(x[j]) * std::complex<double>(std::cos(angle), std::sin(angle));
        }
        power[k] = std::norm(sum);
    }
    return power;
}

class RealFftAgainstDft : public testing::TestWithParam<std::size_t> {};

TEST_P(RealFftAgainstDft, AgreesWithTheDirectTransform) {
    const std::size_t n = GetParam();
    // Seeding with the length gives the same input on each run.
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x)
        v = uniform(random);
    RealFft fft(n);
    std::vector<float> power(n / 2);
    fft.run(x.data(), power.data());
    const std::vector<double> expected = directPower(x);
    double largest = 0.0;
    for (double p : expected)
        largest = std::max(largest, p);
    // The tolerance follows the largest bin, since rounding error in a weak bin comes from the
    // strong ones too.
    for (std::size_t k = 0; k < n / 2; ++k)
        ASSERT_NEAR(power[k], expected[k], 1e-4 * largest) << "bin " << k << " of " << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealFftAgainstDft, testing::Values(4, 8, 16, 32, 256, 2048, 4096));

TEST(RealFft, ConstantInputIsAllDc) {
    constexpr std::size_t n = 2048;
    std::vector<float> x(n, 0.25f);
    std::vector<float> power(n / 2);
    RealFft fft(n);
    fft.run(x.data(), power.data());
    // The sum is 2048 * 0.25 = 512, so bin 0 holds 512 squared, 262144.
    EXPECT_FLOAT_EQ(power[0], (n * 0.25f) * (n * 0.25f));
    for (std::size_t k = 1; k < n / 2; ++k)
        ASSERT_LT(power[k], 1e-6f) << k;
}

// All the energy lies at bin n / 2, which has no slot in the output; it must not leak into bin 0
// or another.
TEST(RealFft, AlternatingInputHasNothingBelowNyquist) {
    constexpr std::size_t n = 1024;
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = i % 2 == 0 ? 1.0f : -1.0f;
    std::vector<float> power(n / 2);
    RealFft fft(n);
    fft.run(x.data(), power.data());
    for (std::size_t k = 0; k < n / 2; ++k)
        ASSERT_LT(power[k], 1e-6f) << k;
}

TEST(RealFft, CosineOnABinGivesHalfNSquared) {
    constexpr std::size_t n = 8192;
    for (std::size_t bin : {1u, 37u, 1024u, 4095u}) {
        std::vector<float> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<float>(
                std::cos(2.0 * std::numbers::pi * double(bin) * double(i) / double(n)));
        std::vector<float> power(n / 2);
        RealFft fft(n);
        fft.run(x.data(), power.data());
        // A real cosine splits evenly between bin and n - bin, so each has magnitude n / 2 = 4096.
        const float expected = (n / 2.0f) * (n / 2.0f);
        EXPECT_NEAR(power[bin], expected, expected * 1e-4f) << bin;
        // The modulo keeps the far bin in range: 4095 + 100 wraps to 99.
        EXPECT_LT(power[(bin + 100) % (n / 2)], expected * 1e-8f) << bin;
    }
}

TEST(RealFft, RefusesLengthsThatAreNotPowersOfTwo) {
    EXPECT_THROW(RealFft(3000), std::invalid_argument);
    // 2 is a power of two and is refused as well.
    EXPECT_THROW(RealFft(2), std::invalid_argument);
    EXPECT_FALSE(RealFft::isValidSize(0));
    EXPECT_TRUE(RealFft::isValidSize(131072));
}

}  // namespace
}  // namespace lumora::la
