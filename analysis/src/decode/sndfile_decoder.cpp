/*
 * Decodes FLAC, WAV-family and MPEG audio by letting libsndfile pull bytes from a stdio FILE.
 * open() hands the file to a Handle, has libsndfile parse the header, checks the result against
 * the requested family and only then builds a decoder; a refusal on the way destroys the Handle
 * and so closes the file. read() follows one of two paths fixed at open time: integers straight
 * into the caller's buffer, or floats through a chunk buffer, converted sample by sample. seek()
 * moves the same libsndfile position that read() advances.
 */
#include "decode/sndfile_decoder.h"

#include <sndfile.h>
#include <sys/types.h>

#include <algorithm>
#include <limits>

namespace lumora::la {

namespace {

// Finds the length by seeking to the end, then goes back to the saved position, because libsndfile
// may ask for it in the middle of parsing.
sf_count_t fileLength(void* user) {
    auto* file = static_cast<std::FILE*>(user);
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(file);
    fseeko(file, here, SEEK_SET);
    return end;
}

// libsndfile expects the new absolute position back, not fseeko's zero for success, hence the
// ftello.
sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<std::FILE*>(user);
    if (fseeko(file, static_cast<off_t>(offset), whence) != 0)
        return -1;
    return ftello(file);
}

sf_count_t fileRead(void* ptr, sf_count_t count, void* user) {
    // A negative count would turn into a huge size_t in the cast below.
    if (count <= 0)
        return 0;
    return static_cast<sf_count_t>(
        std::fread(ptr, 1, static_cast<std::size_t>(count), static_cast<std::FILE*>(user)));
}

// Only fills the slot in the callback table: the file is opened with SFM_READ.
sf_count_t fileWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t fileTell(void* user) {
    return ftello(static_cast<std::FILE*>(user));
}

// One table serves every decoder, since the callbacks keep no state and receive their FILE through
// the user pointer.
SF_VIRTUAL_IO& virtualIo() {
    static SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
    return io;
}

// Declared bits of integer PCM subtypes; 0 for everything else.
int pcmBits(int subtype) {
    switch (subtype) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
            return 32;
        default:
            return 0;
    }
}

int floatBits(int subtype) {
    if (subtype == SF_FORMAT_FLOAT)
        return 32;
    if (subtype == SF_FORMAT_DOUBLE)
        return 64;
    return 0;
}

// The masked container types are distinct values, not flags, so each is compared for equality.
bool isWavFamily(int major) {
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64 ||
           major == SF_FORMAT_W64 || major == SF_FORMAT_AIFF;
}

constexpr uint64_t kFloatChunkFrames = 2048;

}  // namespace

struct SndfileDecoder::Handle {
    std::FILE* file = nullptr;
    SNDFILE* sndfile = nullptr;
    // libsndfile goes first: its handle still refers to the FILE through the callbacks, so the
    // FILE must outlive it.
    ~Handle() {
        if (sndfile)
            sf_close(sndfile);
        if (file)
            std::fclose(file);
    }
};

SndfileDecoder::SndfileDecoder(const StreamFormat& format, std::unique_ptr<Handle> handle,
                               bool readFloats)
    : Decoder(format), handle_(std::move(handle)), readFloats_(readFloats) {
    // Holds one full chunk of interleaved samples, for example 2048 * 2 = 4096 floats for stereo.
    // The integer path needs no buffer.
    if (readFloats_)
        floats_.resize(kFloatChunkFrames * static_cast<std::size_t>(format_.channels));
}

SndfileDecoder::~SndfileDecoder() = default;

OpenStatus SndfileDecoder::open(std::FILE* file, SndfileFamily family,
                                std::unique_ptr<Decoder>& out) {
    auto handle = std::make_unique<Handle>();
    // From here on the Handle owns the file, so every return below that does not pass it on closes
    // the file; the caller must not use or close it afterwards.
    handle->file = file;
    // Parsing has to start at byte 0 even if the file was read before this call.
    std::rewind(file);
    // For reading, libsndfile wants the format field zeroed before the open.
    SF_INFO info{};
    handle->sndfile = sf_open_virtual(&virtualIo(), SFM_READ, &info, file);
    // A refused WAV-family header is a decode error; refused FLAC or MPEG is "not mine".
    const OpenStatus refused =
        family == SndfileFamily::Wav ? OpenStatus::BadHeader : OpenStatus::Unsupported;
    if (!handle->sndfile)
        return refused;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    StreamFormat format;
    format.sampleRate = info.samplerate;
    format.channels = info.channels;
    format.totalFrames = info.frames > 0 ? static_cast<uint64_t>(info.frames) : 0;
    bool readFloats = false;
    switch (family) {
        case SndfileFamily::Flac:
            if (major != SF_FORMAT_FLAC || info.samplerate <= 0 || info.channels < 1)
                return OpenStatus::Unsupported;
            format.bitsPerSample = pcmBits(subtype);
            break;
        case SndfileFamily::Wav:
            if (!isWavFamily(major))
                return OpenStatus::Unsupported;
            // Integer subtypes take the direct path and floating-point ones the converting path.
            // Other encodings in a WAV-family container, such as mu-law, have neither width and
            // are refused as Unsupported.
            if (pcmBits(subtype) > 0) {
                format.bitsPerSample = pcmBits(subtype);
            } else if (floatBits(subtype) > 0) {
                format.bitsPerSample = floatBits(subtype);
                format.isFloat = true;
                readFloats = true;
            } else {
                return OpenStatus::Unsupported;
            }
            if (info.samplerate <= 0 || info.channels <= 0)
                return OpenStatus::BadHeader;
            break;
        case SndfileFamily::Mpeg:
            if (major != SF_FORMAT_MPEG || info.samplerate <= 0 || info.channels < 1 ||
                info.channels > 2)
                return OpenStatus::Unsupported;
            format.bitsPerSample = 16;
            readFloats = true;
            break;
    }
    // Asks for floats scaled to -1..1 instead of integer magnitudes, before the first sample is
    // read.
    if (readFloats)
        sf_command(handle->sndfile, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // The constructor is private, so std::make_unique could not call it.
    out.reset(new SndfileDecoder(format, std::move(handle), readFloats));
    return OpenStatus::Opened;
}

uint64_t SndfileDecoder::read(int32_t* out, uint64_t frames) {
    constexpr auto kMaxRequest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    const auto channels = static_cast<uint64_t>(format_.channels);
    if (!readFloats_) {
        // Keeps the sample count of one call within int32_t: for stereo at most 1073741823 frames.
        // A larger request therefore comes back short without being at the end. open() has ensured
        // at least one channel, so the division is defined.
        const uint64_t want = std::min(frames, kMaxRequest / channels);
        const sf_count_t got = sf_readf_int(handle_->sndfile, out, static_cast<sf_count_t>(want));
        return got > 0 ? static_cast<uint64_t>(got) : 0;
    }
    uint64_t done = 0;
    while (done < frames) {
        // Works in chunks that fit floats_: a request for 5000 frames becomes reads of 2048, 2048
        // and 904.
        const uint64_t want = std::min(frames - done, kFloatChunkFrames);
        const sf_count_t got =
            sf_readf_float(handle_->sndfile, floats_.data(), static_cast<sf_count_t>(want));
        if (got <= 0)
            break;
        const uint64_t samples = static_cast<uint64_t>(got) * channels;
        int32_t* target = out + done * channels;
        for (uint64_t i = 0; i < samples; ++i)
            target[i] = floatToFullScale(floats_[i]);
        done += static_cast<uint64_t>(got);
        // A short chunk is taken as the end of the data, which saves a further call; the frames
        // already converted still count.
        if (static_cast<uint64_t>(got) < want)
            break;
    }
    return done;
}

bool SndfileDecoder::seek(uint64_t frame) {
    // Beyond this limit the cast to the signed sf_count_t would not keep the value.
    if (frame > static_cast<uint64_t>(std::numeric_limits<sf_count_t>::max()))
        return false;
    // sf_seek returns the frame it reached, or -1 on failure, so a single comparison covers both
    // an error and a landing elsewhere.
    return sf_seek(handle_->sndfile, static_cast<sf_count_t>(frame), SEEK_SET) ==
           static_cast<sf_count_t>(frame);
}

}  // namespace lumora::la
