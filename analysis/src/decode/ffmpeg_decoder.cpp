/*
 * Decodes audio through FFmpeg and delivers it as interleaved full-scale 32-bit samples. open()
 * builds the demuxer, decoder and sample converter inside a State, which the decoder object then
 * owns. read() copies out of State's float buffer and calls refill() when it is used up; refill()
 * moves packets from demuxer to decoder until State::append has put converted audio into the
 * buffer. seek() repositions and records its target, and the next append works out how many frames
 * to drop to land on it.
 */
#include "decode/ffmpeg_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <limits>
#include <string>

namespace lumora::la {

namespace {

// Packets read per refill before the stream is taken as ended.
constexpr int kMaxPacketsPerRefill = 1024;

// The containers the library's files come in (by the demuxers' names): FLAC, MP3,
// MP4 and M4A (AAC, ALAC), ADTS AAC, WAV, AIFF, Ogg (Vorbis, Opus, FLAC), WavPack,
// Monkey's Audio, DSF and DSDIFF ("iff").
constexpr char kAudioContainers[] = "aac,aiff,ape,dsf,flac,iff,mov,mp3,ogg,wav,wv";

// Every audio decoder this FFmpeg has, and no other: the containers above may also hold
// pictures and video (a cover, or a file that only claims to be audio), whose decoders
// must never run on what we open, not even to probe a stream.
const std::string& audioDecoders() {
    static const std::string names = [] {
        std::string out;
        void* at = nullptr;
        while (const AVCodec* codec = av_codec_iterate(&at)) {
            if (!av_codec_is_decoder(codec) || codec->type != AVMEDIA_TYPE_AUDIO)
                continue;
            if (!out.empty())
                out += ',';
            out += codec->name;
        }
        return out;
    }();
    return names;
}

}  // namespace

// Owns the FFmpeg objects of one open file. The pointers start null and the free calls in the
// destructor accept null, so open() can return at any step and whatever was built so far is
// released.
struct FfmpegDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool ended = false;
    bool draining = false;
    std::vector<float> buffer;  // interleaved, whole frames
    std::size_t position = 0;   // next unread sample in buffer
    int64_t skipFrames = 0;     // frames to drop after a seek to reach its target
    int64_t seekTarget = -1;    // frame asked for by the last seek, until a timestamp shows

    int64_t startTime() const {
        const AVStream* s = format->streams[stream];
        return s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    }

    // Converts one decoded frame into the buffer; false when the stream changed shape.
    bool append(AVFrame* f, const StreamFormat& shape) {
        // The resampler was set up for a single rate and channel count; refill() ends the stream
        // when this check fails.
        if (f->sample_rate != shape.sampleRate || f->ch_layout.nb_channels != shape.channels) {
            av_frame_unref(f);
            return false;
        }
        // Only the first frame after a seek is measured. For a target of 100000 and a frame
        // starting at 98000, skipFrames becomes 2000. A frame past the target gives 0, and without
        // a timestamp the frame is taken to start at the target.
        if (seekTarget >= 0) {
            const int64_t pts = f->best_effort_timestamp;
            if (pts != AV_NOPTS_VALUE) {
                const int64_t at =
                    av_rescale_q(pts - startTime(), format->streams[stream]->time_base,
                                 AVRational{1, shape.sampleRate});
                skipFrames = std::max<int64_t>(0, seekTarget - at);
            }
            seekTarget = -1;
        }
        const auto channels = static_cast<std::size_t>(shape.channels);
        // The estimate is an upper bound: the buffer grows to it and is then cut back to what
        // swr_convert delivered, or to its old size on an error.
        const int capacity = swr_get_out_samples(resampler, f->nb_samples);
        if (capacity > 0) {
            const std::size_t old = buffer.size();
            buffer.resize(old + static_cast<std::size_t>(capacity) * channels);
            auto* target = reinterpret_cast<uint8_t*>(buffer.data() + old);
            const int converted =
                swr_convert(resampler, &target, capacity,
                            const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
            buffer.resize(old + static_cast<std::size_t>(std::max(converted, 0)) * channels);
        }
        av_frame_unref(f);
        // The skip may span several frames: with 2000 to drop and 1152 per decoded frame, the
        // first goes entirely, 848 come off the second and 304 remain. Erasing from the front
        // works because refill() appends to an empty buffer.
        if (skipFrames > 0) {
            const auto available = static_cast<int64_t>(buffer.size() / channels);
            const int64_t drop = std::min(skipFrames, available);
            buffer.erase(buffer.begin(),
                         buffer.begin() + static_cast<std::ptrdiff_t>(drop) *
                                              static_cast<std::ptrdiff_t>(channels));
            skipFrames -= drop;
        }
        return true;
    }

    ~State() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

FfmpegDecoder::FfmpegDecoder(const StreamFormat& format, std::unique_ptr<State> state)
    : Decoder(format), state_(std::move(state)) {}

// Defaulted here because State must be a complete type where unique_ptr deletes it.
FfmpegDecoder::~FfmpegDecoder() = default;

OpenStatus FfmpegDecoder::open(const char* path, std::unique_ptr<Decoder>& out) {
    if (!path || !*path)
        return OpenStatus::Unsupported;
    auto state = std::make_unique<State>();
    // A file that claims to be a playlist must not make us open other files or the
    // network: only the file itself is read, as one of the audio containers, and only
    // audio decoders may run on it.
    AVDictionary* settings = nullptr;
    av_dict_set(&settings, "protocol_whitelist", "file", 0);
    av_dict_set(&settings, "format_whitelist", kAudioContainers, 0);
    // Applies to the decoders avformat_find_stream_info may start for probing; the decoder opened
    // further down gets the same list through its own dictionary.
    av_dict_set(&settings, "codec_whitelist", audioDecoders().c_str(), 0);
    const int opened = avformat_open_input(&state->format, path, nullptr, &settings);
    av_dict_free(&settings);
    if (opened < 0)
        return OpenStatus::Unsupported;
    if (avformat_find_stream_info(state->format, nullptr) < 0)
        return OpenStatus::Unsupported;
    const AVCodec* codec = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (state->stream < 0 || !codec)
        return OpenStatus::Unsupported;
    AVStream* stream = state->format->streams[state->stream];
    for (unsigned i = 0; i < state->format->nb_streams; ++i) {
        if (static_cast<int>(i) != state->stream)
            state->format->streams[i]->discard = AVDISCARD_ALL;
    }
    state->codec = avcodec_alloc_context3(codec);
    AVDictionary* decoding = nullptr;
    av_dict_set(&decoding, "codec_whitelist", audioDecoders().c_str(), 0);
    const bool decoderOpened =
        state->codec && avcodec_parameters_to_context(state->codec, stream->codecpar) >= 0 &&
        avcodec_open2(state->codec, codec, &decoding) >= 0;
    av_dict_free(&decoding);
    if (!decoderOpened)
        return OpenStatus::Unsupported;
    const int rate = state->codec->sample_rate;
    const int channels = state->codec->ch_layout.nb_channels;
    if (rate <= 0 || channels <= 0)
        return OpenStatus::Unsupported;
    // Rate and layout are the same on both sides, so only the sample format changes, from whatever
    // the decoder emits to interleaved float.
    if (swr_alloc_set_opts2(&state->resampler, &state->codec->ch_layout, AV_SAMPLE_FMT_FLT, rate,
                            &state->codec->ch_layout, state->codec->sample_fmt, rate, 0,
                            nullptr) < 0 ||
        swr_init(state->resampler) < 0)
        return OpenStatus::Unsupported;
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    if (!state->packet || !state->frame)
        return OpenStatus::Unsupported;

    StreamFormat format;
    format.sampleRate = rate;
    format.channels = channels;
    format.bitsPerSample = 16;
    double seconds = 0.0;
    // The stream's own duration is preferred over the container's, which is in microseconds. At
    // 44100 Hz, 2.5 s gives 110250.5, cut to 110250. With no duration the 0.5 alone fails the test
    // below and totalFrames stays 0, meaning unknown.
    if (stream->duration > 0 && stream->time_base.den > 0)
        seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    else if (state->format->duration > 0)
        seconds = static_cast<double>(state->format->duration) / AV_TIME_BASE;
    const double frames = rate * seconds + 0.5;
    if (frames >= 1.0 && frames < 9.0e18)
        format.totalFrames = static_cast<uint64_t>(frames);
    out.reset(new FfmpegDecoder(format, std::move(state)));
    return OpenStatus::Opened;
}

// Returns true once the buffer holds at least one frame. The packet limit bounds how long a run of
// packets that yield no audio can hold up one read().
bool FfmpegDecoder::refill() {
    State& s = *state_;
    s.buffer.clear();
    s.position = 0;
    for (int packets = 0; packets < kMaxPacketsPerRefill && !s.ended;) {
        // The decoder is emptied before it is fed: one packet can yield several frames, and only
        // EAGAIN leads on to reading another.
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) {
            if (!s.append(s.frame, format_)) {
                s.ended = true;
                break;
            }
            if (!s.buffer.empty())
                return true;
            continue;
        }
        if (received == AVERROR_EOF) {
            s.ended = true;
            break;
        }
        if (received != AVERROR(EAGAIN)) {
            s.ended = true;
            break;
        }
        if (s.draining) {
            s.ended = true;
            break;
        }
        const int readResult = av_read_frame(s.format, s.packet);
        ++packets;
        // A failed read, at the end or on an error, sends a null packet, which makes the decoder
        // hand over the frames it still holds before reporting AVERROR_EOF.
        if (readResult < 0) {
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) {
            const int sent = avcodec_send_packet(s.codec, s.packet);
            // A damaged packet is skipped; the decoder resynchronises on the next one.
            (void)sent;
        }
        av_packet_unref(s.packet);
    }
    return !s.buffer.empty();
}

uint64_t FfmpegDecoder::read(int32_t* out, uint64_t frames) {
    State& s = *state_;
    const auto channels = static_cast<std::size_t>(format_.channels);
    uint64_t done = 0;
    while (done < frames) {
        // Samples left in the buffer are delivered even after ended is set. A successful refill
        // leaves at least one whole frame, so each pass makes progress.
        if (s.position >= s.buffer.size() && (s.ended || !refill()))
            break;
        const std::size_t availableFrames = (s.buffer.size() - s.position) / channels;
        const auto take = static_cast<std::size_t>(
            std::min<uint64_t>(frames - done, static_cast<uint64_t>(availableFrames)));
        const float* source = s.buffer.data() + s.position;
        int32_t* target = out + done * channels;
        for (std::size_t i = 0; i < take * channels; ++i)
            target[i] = floatToFullScale(source[i]);
        // Asking for 4096 frames with 1152 per buffer takes three whole buffers and 640 frames of
        // the fourth; position keeps the other 512 for the next call.
        s.position += take * channels;
        done += take;
    }
    return done;
}

bool FfmpegDecoder::seek(uint64_t frame) {
    State& s = *state_;
    if (format_.sampleRate <= 0 || frame > static_cast<uint64_t>(INT64_MAX / 2))
        return false;
    AVStream* stream = s.format->streams[s.stream];
    const int64_t target = av_rescale_q(static_cast<int64_t>(frame),
                                        AVRational{1, format_.sampleRate}, stream->time_base);
    // BACKWARD aims at or before the target, since surplus frames can be dropped but missing ones
    // not recovered. A failure leaves the buffer and flags as they were.
    if (av_seek_frame(s.format, s.stream, s.startTime() + target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Without the flush, frames from the old position could come out first, and a drained decoder
    // would accept no more packets.
    avcodec_flush_buffers(s.codec);
    swr_init(s.resampler);
    s.buffer.clear();
    s.position = 0;
    s.ended = false;
    s.draining = false;
    s.skipFrames = 0;
    s.seekTarget = static_cast<int64_t>(frame);
    return true;
}

}  // namespace lumora::la
