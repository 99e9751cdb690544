/*
 * Picks a decoder for a path by looking at the first bytes of the file, and converts samples
 * between float and 32-bit full scale. openDecoder reads the header, closes the file, then has it
 * opened afresh by SndfileDecoder for the family that classifyHeader suggests. If that does not
 * work out and fallback is on, FFmpeg gets the path itself. readFloat builds on whatever read()
 * the chosen decoder supplies.
 */
#include "decode/decoder.h"

#include "decode/ffmpeg_decoder.h"
#include "decode/sndfile_decoder.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>

namespace lumora::la {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openRegularFile(const char* path) {
    if (!path || !*path)
        return nullptr;
    FilePtr file(std::fopen(path, "rb"));
    if (!file)
        return nullptr;
    // fopen in read mode can succeed on a directory under Linux, so directories are turned away
    // here.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode))
        return nullptr;
    return file;
}

OpenStatus openWithSndfile(const char* path, SndfileFamily family, std::unique_ptr<Decoder>& out) {
    FilePtr file = openRegularFile(path);
    if (!file)
        return OpenStatus::CannotOpen;
    // release() gives up ownership, so closing the handle is up to SndfileDecoder::open from here
    // on.
    return SndfileDecoder::open(file.release(), family, out);
}

}  // namespace

int32_t resultCodeFor(OpenStatus status) noexcept {
    switch (status) {
        case OpenStatus::Opened:
            return 0;
        case OpenStatus::CannotOpen:
            return 3;
        case OpenStatus::Unsupported:
            return 2;
        case OpenStatus::BadHeader:
            return 4;
    }
    return 4;
}

HeaderKind classifyHeader(const uint8_t* bytes, std::size_t count) noexcept {
    HeaderKind kind;
    if (!bytes || count < 4)
        return kind;
    auto startsWith = [bytes](const char* magic, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] != static_cast<uint8_t>(magic[i]))
                return false;
        }
        return true;
    };
    kind.flac = startsWith("fLaC", 4);
    kind.id3 = startsWith("ID3", 3);
    kind.riff = startsWith("RIFF", 4) || startsWith("RF64", 4) || startsWith("riff", 4) ||
                startsWith("FORM", 4);
    // The test wants eleven set bits: 0xFF 0xFB passes, 0xFF 0xD8 does not. Reading bytes[1]
    // relies on the count check above.
    kind.sync = bytes[0] == 0xFF && bytes[1] >= 0xE0;
    return kind;
}

int32_t floatToFullScale(float value) noexcept {
    if (std::isnan(value))
        return 0;
    const double clamped = value < -1.0f ? -1.0 : (value > 1.0f ? 1.0 : double(value));
    const double scaled = clamped * kFullScale;
    // 1.0 scales to 2147483648, one more than int32_t holds, while -1.0 gives exactly its minimum.
    if (scaled >= 2147483647.0)
        return 2147483647;
    return static_cast<int32_t>(scaled);
}

uint64_t Decoder::readFloat(float* out, uint64_t frames) {
    const auto channels = static_cast<std::size_t>(format_.channels);
    constexpr uint64_t kChunk = 4096;
    if (scratch_.size() < kChunk * channels)
        scratch_.resize(kChunk * channels);
    uint64_t done = 0;
    while (done < frames) {
        const uint64_t want = frames - done < kChunk ? frames - done : kChunk;
        const uint64_t got = read(scratch_.data(), want);
        const std::size_t samples = static_cast<std::size_t>(got) * channels;
        float* target = out + done * channels;
        for (std::size_t i = 0; i < samples; ++i)
            target[i] = static_cast<float>(scratch_[i] / kFullScale);
        done += got;
        // A short read ends the loop; 10000 frames otherwise arrive as 4096, 4096 and 1808.
        if (got < want)
            break;
    }
    return done;
}

OpenedDecoder openDecoder(const char* path, bool fallback) {
    OpenedDecoder opened;
    uint8_t header[kHeaderBytes] = {};
    std::size_t headerBytes = 0;
    {
        FilePtr file = openRegularFile(path);
        // A path that cannot be opened returns here, so FFmpeg is not tried on it.
        if (!file) {
            opened.status = OpenStatus::CannotOpen;
            return opened;
        }
        headerBytes = std::fread(header, 1, sizeof header, file.get());
    }
    OpenStatus status = OpenStatus::Unsupported;
    if (headerBytes >= 4) {
        const HeaderKind kind = classifyHeader(header, headerBytes);
        bool tryMpeg = false;
        if (kind.flac || kind.id3) {
            status = openWithSndfile(path, SndfileFamily::Flac, opened.decoder);
            // An ID3 tag can precede FLAC as well as MPEG audio, so FLAC goes first and a refusal
            // leads to the MPEG attempt, given fallback. CannotOpen stays as it is and also keeps
            // FFmpeg out.
            if (status != OpenStatus::Opened && status != OpenStatus::CannotOpen) {
                status = OpenStatus::Unsupported;
                tryMpeg = kind.id3 && fallback;
            }
        } else if (!fallback || !kind.sync) {
            status = kind.riff ? openWithSndfile(path, SndfileFamily::Wav, opened.decoder)
                               : OpenStatus::Unsupported;
        } else {
            tryMpeg = true;
        }
        if (tryMpeg)
            status = openWithSndfile(path, SndfileFamily::Mpeg, opened.decoder);
    }
    // Files under 4 bytes also arrive here as Unsupported. If FFmpeg refuses too, the earlier
    // status stands, so a bad WAV header is still reported as BadHeader.
    if (fallback && (status == OpenStatus::Unsupported || status == OpenStatus::BadHeader)) {
        std::unique_ptr<Decoder> viaFfmpeg;
        if (FfmpegDecoder::open(path, viaFfmpeg) == OpenStatus::Opened) {
            opened.decoder = std::move(viaFfmpeg);
            status = OpenStatus::Opened;
        }
    }
    opened.status = status;
    if (status != OpenStatus::Opened)
        opened.decoder.reset();
    return opened;
}

}  // namespace lumora::la
