#pragma once

#include "decode/decoder.h"

#include <cstdio>

namespace lumora::la {

// Which of libsndfile's formats a SndfileDecoder must be holding to be accepted.
enum class SndfileFamily {
    Flac,  // native FLAC, also behind a leading ID3v2 tag
    Wav,   // WAV, RF64, Wave64, AIFF with integer PCM or IEEE float data
    Mpeg,  // MPEG audio with one or two channels
};

// FLAC, the WAV family and MPEG audio through libsndfile, reading the file through
// our own stdio callbacks. Integer PCM arrives at full scale from libsndfile; float
// sources and MPEG audio are read as floats and converted by floatToFullScale.
class SndfileDecoder final : public Decoder {
public:
    ~SndfileDecoder() override;

    // Opens an already opened file (taking it over) as the given family.
    static OpenStatus open(std::FILE* file, SndfileFamily family, std::unique_ptr<Decoder>& out);

    uint64_t read(int32_t* out, uint64_t frames) override;
    bool seek(uint64_t frame) override;

private:
    struct Handle;
    SndfileDecoder(const StreamFormat& format, std::unique_ptr<Handle> handle, bool readFloats);

    std::unique_ptr<Handle> handle_;
    bool readFloats_ = false;
    std::vector<float> floats_;
};

}  // namespace lumora::la
