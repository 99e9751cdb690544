#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace lumora::la {

// How a file was opened. The numeric values are the library's internal open codes.
enum class OpenStatus : int32_t {
    Opened = 0,
    CannotOpen = 1,   // the file itself cannot be opened
    Unsupported = 2,  // no decoder takes the file
    BadHeader = 3,    // taken for a WAV-family file, but its header is unreadable
};

// The result code every export reports for an open status: CannotOpen 3,
// Unsupported 2, BadHeader 4 (decode error), Opened 0.
int32_t resultCodeFor(OpenStatus status) noexcept;

// What the first bytes of a file (at most kHeaderBytes are read) look like.
inline constexpr std::size_t kHeaderBytes = 12;
struct HeaderKind {
    bool flac = false;  // "fLaC"
    bool id3 = false;   // "ID3"
    bool riff = false;  // "RIFF", "RF64", "riff" (Wave64) or "FORM" (AIFF)
    bool sync = false;  // MPEG frame sync: 0xFF then a byte of at least 0xE0
};

// Fewer than 4 bytes classify as nothing.
HeaderKind classifyHeader(const uint8_t* bytes, std::size_t count) noexcept;

// The stream parameters, fixed once a decoder is open.
struct StreamFormat {
    int32_t sampleRate = 0;     // > 0 once open
    int32_t channels = 0;       // > 0 once open
    int32_t bitsPerSample = 0;  // declared bits per sample of the source
    uint64_t totalFrames = 0;   // 0 when unknown
    bool isFloat = false;       // the source stores IEEE float samples
};

// Full-scale sample value: 2^31 stands for 1.0.
inline constexpr double kFullScale = 2147483648.0;

// Converts a float sample to full scale: NaN is 0, the value is clamped to [-1, 1],
// and 1.0 becomes 2147483647.
int32_t floatToFullScale(float value) noexcept;

// One open audio file delivering interleaved signed 32-bit samples at full scale.
// Reads never fail loudly: a decoding error ends the data early.
class Decoder {
public:
    explicit Decoder(const StreamFormat& format) : format_(format) {}
    virtual ~Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Fills up to `frames` frames (frames * channels samples) and returns the number
    // delivered; 0 means the end of the data or an error.
    virtual uint64_t read(int32_t* out, uint64_t frames) = 0;

    // Moves the read position to a sample frame; false when that failed.
    virtual bool seek(uint64_t frame) = 0;

    // Reads like read() but delivers floats (full scale 1.0).
    uint64_t readFloat(float* out, uint64_t frames);

    const StreamFormat& format() const noexcept { return format_; }

protected:
    StreamFormat format_;

private:
    std::vector<int32_t> scratch_;
};

struct OpenedDecoder {
    OpenStatus status = OpenStatus::Unsupported;
    std::unique_ptr<Decoder> decoder;  // set only when status is Opened
};

// Opens a UTF-8 path. FLAC and the WAV family (WAV, RF64, Wave64, AIFF) are always
// tried; with `fallback`, MPEG audio and anything FFmpeg decodes are tried as well.
// May throw std::bad_alloc; callers at the C interface catch it.
OpenedDecoder openDecoder(const char* path, bool fallback);

}  // namespace lumora::la
