#pragma once

#include <string>

namespace lumora::bench {

// Writes seconds of 44.1 kHz stereo material with a falling spectrum, like music (noise
// through a one-pole low-pass plus two tones), in sfFormat (libsndfile's format word).
// The same seed gives the same file. False when the file can't be written.
bool writeMusicLikeNoise(const std::string& path, int seconds, unsigned seed, int sfFormat);

}  // namespace lumora::bench
