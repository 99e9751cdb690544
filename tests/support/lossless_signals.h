#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace lumora::test {

// Band-limited noise, made in the frequency domain: random complex values in the bins
// from loHz to hiHz, nothing elsewhere, transformed back. The length is a power of two
// of at least `seconds`; the signal is periodic, so it has no edges, and its peak is
// `peak`.
std::vector<double> bandNoise(int sampleRate, double seconds, double loHz, double hiHz,
                              double peak = 0.5, unsigned seed = 7);

enum class SampleKind { Pcm16, Pcm24, Float32 };

// Writes mono-or-more samples (interleaved) with libsndfile as WAV or FLAC. For PCM,
// usedBits < the container's bits quantises to that many bits, leaving the low bits zero.
bool writeSamples(const QString& path, const std::vector<double>& interleaved, int sampleRate,
                  int channels, SampleKind kind, bool flac = false, int usedBits = 0);

}  // namespace lumora::test
