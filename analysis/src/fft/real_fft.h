#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumora::la {

// Power spectrum |X[k]|^2, k = 0 .. N/2 - 1, of N real samples (N a power of two, at
// least 4), unscaled: a full-scale cosine centred on a bin gives (N/2)^2. Built once per
// length; run() does not allocate, so one instance serves every block of a call, but
// one instance must not run on two threads at once.
class RealFft {
public:
    explicit RealFft(std::size_t size);

    std::size_t size() const noexcept { return n_; }

    // Reads size() floats and writes size() / 2 power values.
    void run(const float* input, float* power) noexcept;

    static bool isValidSize(std::size_t size) noexcept {
        return size >= 4 && (size & (size - 1)) == 0;
    }

private:
    std::size_t n_;
    std::size_t half_;
    std::vector<int32_t> bitReverse_;
    // Tables and work buffer keep real and imaginary parts apart, so the butterflies
    // run over plain float arrays that the compiler can vectorise.
    std::vector<float> stageRe_;
    std::vector<float> stageIm_;
    std::vector<float> splitRe_;
    std::vector<float> splitIm_;
    std::vector<float> re_;
    std::vector<float> im_;
};

}  // namespace lumora::la
