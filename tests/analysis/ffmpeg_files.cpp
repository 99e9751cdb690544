/*
 * Makes small audio and picture files for tests by two routes: FFmpeg's encoders and muxers, or
 * chunks put together byte by byte. On the FFmpeg route the output is opened and its streams are
 * added before the header is written; then come the packets, a flush of the audio encoder and the
 * trailer, in that order. FFmpeg objects sit in owning pointers, so an early return releases them.
 * Failures come back as false or an empty array, and a partly written file may stay on disk.
 */
#include "ffmpeg_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <QFile>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace lumora::test {

namespace {

struct CodecFree {
    void operator()(AVCodecContext* c) const noexcept { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const noexcept { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const noexcept { av_packet_free(&p); }
};
// avformat_free_context does not close the file handle opened by avio_open, so that is closed
// first. pb is still null when avio_open failed.
struct OutputFree {
    void operator()(AVFormatContext* f) const noexcept {
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputFree>;

// The encoder's sample format the tone is written in: float or 16/32-bit integers.
AVSampleFormat pickFormat(const AVCodec* codec) {
    // The order here decides, not the encoder's own: one that lists S16 before FLTP still gets
    // FLTP.
    constexpr std::array preferred{AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16P,
                                   AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S32P, AV_SAMPLE_FMT_S32};
    // Without a list there is nothing to match against, so S16 is tried and avcodec_open2 has the
    // last word.
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_S16;
    for (AVSampleFormat want : preferred) {
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
            if (*f == want)
                return want;
        }
    }
    return AV_SAMPLE_FMT_NONE;
}

// first is the index of the frame's first sample in the whole tone, so the sine runs on without a
// jump from frame to frame. At 48000 Hz a period is 48 samples, and sample 12 is the peak, 0.5.
void fillTone(AVFrame& frame, std::int64_t first, int rate) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const int channels = frame.ch_layout.nb_channels;
    for (int i = 0; i < frame.nb_samples; ++i) {
        const double value =
            0.5 * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(first + i) / rate);
        for (int ch = 0; ch < channels; ++ch) {
            // Planar data has one plane per channel, indexed by sample. Packed data has all
            // channels interleaved in plane 0: sample 3 of the right channel in stereo is at 3 * 2
            // + 1 = 7.
            const int plane = planar ? ch : 0;
            const int at = planar ? i : i * channels + ch;
            // Folding planar formats onto their packed twins lets three cases serve the six
            // formats of pickFormat; the default is 32-bit integer.
            switch (av_get_packed_sample_fmt(format)) {
                case AV_SAMPLE_FMT_FLT:
                    reinterpret_cast<float*>(frame.data[plane])[at] = static_cast<float>(value);
                    break;
                case AV_SAMPLE_FMT_S16:
                    reinterpret_cast<std::int16_t*>(frame.data[plane])[at] =
                        static_cast<std::int16_t>(value * 32767.0);
                    break;
                default:
                    reinterpret_cast<std::int32_t*>(frame.data[plane])[at] =
                        static_cast<std::int32_t>(value * 2147483647.0);
                    break;
            }
        }
    }
}

// Sends frame (none: the end) and writes every packet the encoder has ready.
bool encodeInto(AVCodecContext& codec, const AVFrame* frame, AVFormatContext& out,
                const AVStream& stream) {
    // A null frame puts the encoder into draining, after which it accepts no more frames. Since
    // the loop below empties it after each frame, the next send finds room.
    if (avcodec_send_frame(&codec, frame) < 0)
        return false;
    PacketPtr packet(av_packet_alloc());
    for (;;) {
        const int received = avcodec_receive_packet(&codec, packet.get());
        // EAGAIN means the encoder wants more input, AVERROR_EOF that draining is done; both are
        // the normal end of this call.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        // The muxer may replace the stream's time base when the header is written, so timestamps
        // counted in samples are converted: 48000 in units of 1/48000 becomes 1000 in units of
        // 1/1000.
        av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
        packet->stream_index = stream.index;
        // This call takes over the packet's data and leaves the packet blank, so it can be reused
        // without an unref.
        if (av_interleaved_write_frame(&out, packet.get()) < 0)
            return false;
    }
}

QByteArray encodePictureWith(const AVCodec* codec, int size) {
    if (!codec || !codec->pix_fmts)
        return {};
    CodecPtr context(avcodec_alloc_context3(codec));
    context->width = size;
    context->height = size;
    // The first listed format is the fallback; RGB24 replaces it wherever it stands in the list.
    context->pix_fmt = codec->pix_fmts[0];
    for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_RGB24)
            context->pix_fmt = AV_PIX_FMT_RGB24;
    }
    // Video encoders need a time base to open, even for a single picture.
    context->time_base = {1, 25};
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};
    FramePtr frame(av_frame_alloc());
    frame->format = context->pix_fmt;
    frame->width = size;
    frame->height = size;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return {};
    // Each row gets one value over its whole linesize, padding included, so no width in bytes has
    // to be worked out per format. With 16 rows the values run from 40 to 220, which fits a byte.
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        for (int y = 0; y < size; ++y)
            std::fill_n(frame->data[plane] + y * frame->linesize[plane], frame->linesize[plane],
                        static_cast<std::uint8_t>(40 + 12 * y));
    }
    QByteArray bytes;
    // The flush follows at once, so an encoder that holds frames back still gives up its only
    // picture.
    if (avcodec_send_frame(context.get(), frame.get()) < 0 ||
        avcodec_send_frame(context.get(), nullptr) < 0)
        return {};
    PacketPtr packet(av_packet_alloc());
    while (avcodec_receive_packet(context.get(), packet.get()) == 0) {
        bytes.append(reinterpret_cast<const char*>(packet->data), packet->size);
        av_packet_unref(packet.get());
    }
    return bytes;
}

// The muxer is chosen by name, not by the path's extension. The context gets its owner before
// avio_open, so a failed open frees it too.
OutputPtr openOutput(const QString& path, const char* muxer) {
    AVFormatContext* raw = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&raw, nullptr, muxer, name.constData()) < 0 || !raw)
        return nullptr;
    OutputPtr out(raw);
    if (avio_open(&out->pb, name.constData(), AVIO_FLAG_WRITE) < 0)
        return nullptr;
    return out;
}

// A picture stream of the file: the attached picture beside audio, or the only stream.
AVStream* addPictureStream(AVFormatContext& out, AVCodecID codec, int size, bool attached) {
    // The stream belongs to out and must be added before the header is written. Its parameters are
    // set by hand because the picture's encoder context is already gone.
    AVStream* stream = avformat_new_stream(&out, nullptr);
    if (!stream)
        return nullptr;
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    stream->codecpar->codec_id = codec;
    stream->codecpar->width = size;
    stream->codecpar->height = size;
    stream->time_base = {1, 25};
    if (attached)
        stream->disposition = AV_DISPOSITION_ATTACHED_PIC;
    return stream;
}

bool writePicturePacket(AVFormatContext& out, const AVStream& stream, const QByteArray& bytes) {
    PacketPtr packet(av_packet_alloc());
    // The packet gets its own buffer, so bytes stays with the caller.
    if (av_new_packet(packet.get(), static_cast<int>(bytes.size())) < 0)
        return false;
    std::copy(bytes.cbegin(), bytes.cend(), reinterpret_cast<char*>(packet->data));
    packet->stream_index = stream.index;
    packet->flags |= AV_PKT_FLAG_KEY;
    packet->pts = packet->dts = 0;
    return av_interleaved_write_frame(&out, packet.get()) >= 0;
}

// The le writers put the lowest byte first, as DSF needs, and the be writers the highest, as DFF
// needs: 28 becomes 1C 00 00 00 here and 00 00 00 1C in put32be.
void put32le(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put64le(QByteArray& b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16be(QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v & 0xFF));
}
void put32be(QByteArray& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put64be(QByteArray& b, std::uint64_t v) {
    for (int i = 7; i >= 0; --i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// DSD silence: alternating bits.
constexpr char kDsdSilence = 0x69;
// 64 times 44100, in one-bit samples per second for each channel.
constexpr std::uint32_t kDsdRate = 2822400;
// Bytes per channel in one DSF block.
constexpr std::uint32_t kDsfBlock = 4096;

}  // namespace

bool hasEncoder(const char* encoder) {
    return avcodec_find_encoder_by_name(encoder) != nullptr;
}

bool writeToneFile(const QString& path, const char* muxer, const char* encoder, int rate,
                   double seconds, bool cover) {
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
    OutputPtr out = openOutput(path, muxer);
    if (!codec || !out)
        return false;
    CodecPtr context(avcodec_alloc_context3(codec));
    context->sample_rate = rate;
    av_channel_layout_default(&context->ch_layout, 2);
    context->sample_fmt = pickFormat(codec);
    // One tick is one sample, so a frame's pts is simply the index of its first sample.
    context->time_base = {1, rate};
    // Some containers keep the codec's setup data in their header rather than in the packets. The
    // flag has to be set before avcodec_open2, and the parameters are copied after it, when that
    // data exists.
    if (out->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (context->sample_fmt == AV_SAMPLE_FMT_NONE || avcodec_open2(context.get(), codec, nullptr) < 0)
        return false;
    AVStream* stream = avformat_new_stream(out.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, context.get()) < 0)
        return false;
    stream->time_base = context->time_base;
    AVStream* picture = nullptr;
    QByteArray png;
    if (cover) {
        png = encodePictureWith(avcodec_find_encoder(AV_CODEC_ID_PNG), 8);
        picture = addPictureStream(*out, AV_CODEC_ID_PNG, 8, true);
        if (png.isEmpty() || !picture)
            return false;
    }
    if (avformat_write_header(out.get(), nullptr) < 0)
        return false;
    if (picture && !writePicturePacket(*out, *picture, png))
        return false;

    // A frame size of 0 means the encoder takes any length, so 1024 is used.
    const int frameSize = context->frame_size > 0 ? context->frame_size : 1024;
    const auto total = static_cast<std::int64_t>(seconds * rate);
    FramePtr frame(av_frame_alloc());
    for (std::int64_t at = 0; at < total; at += frameSize) {
        av_frame_unref(frame.get());
        // With 44100 samples in frames of 1152, 38 full frames leave 324. An encoder that takes no
        // short last frame gets 1152 again, so the tone then runs slightly past total.
        frame->nb_samples = static_cast<int>(std::min<std::int64_t>(frameSize, total - at));
        // An encoder with a fixed frame size takes a short frame only at the end.
        if (context->frame_size > 0 && frame->nb_samples < frameSize &&
            !(codec->capabilities &
              (AV_CODEC_CAP_VARIABLE_FRAME_SIZE | AV_CODEC_CAP_SMALL_LAST_FRAME)))
            frame->nb_samples = frameSize;
        frame->format = context->sample_fmt;
        frame->sample_rate = rate;
        // The buffer is sized from the format, sample count and channel layout, so all three must
        // be set by now.
        if (av_channel_layout_copy(&frame->ch_layout, &context->ch_layout) < 0 ||
            av_frame_get_buffer(frame.get(), 0) < 0)
            return false;
        fillTone(*frame, at, rate);
        frame->pts = at;
        if (!encodeInto(*context, frame.get(), *out, *stream))
            return false;
    }
    // The flush brings out packets the encoder still holds; they must be written before the
    // trailer closes the file.
    return encodeInto(*context, nullptr, *out, *stream) && av_write_trailer(out.get()) >= 0;
}

QByteArray encodePicture(const char* encoder) {
    return encodePictureWith(avcodec_find_encoder_by_name(encoder), 16);
}

bool writePictureFile(const QString& path, const char* muxer, const char* encoder) {
    const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
    const QByteArray bytes = encodePicture(encoder);
    OutputPtr out = openOutput(path, muxer);
    if (!codec || bytes.isEmpty() || !out)
        return false;
    // The size must match the 16 that encodePicture uses.
    AVStream* stream = addPictureStream(*out, codec->id, 16, false);
    return stream && avformat_write_header(out.get(), nullptr) >= 0 &&
           writePicturePacket(*out, *stream, bytes) && av_write_trailer(out.get()) >= 0;
}

bool writeDsfFile(const QString& path) {
    constexpr std::uint32_t channels = 2;
    constexpr std::uint64_t dataBytes = 2ull * kDsfBlock * channels;
    // Three chunk parts of 28, 52 and 12 bytes, then 2 * 4096 * 2 = 16384 bytes of samples: 16476
    // in all.
    constexpr std::uint64_t fileSize = 28 + 52 + 12 + dataBytes;
    QByteArray b;
    b.append("DSD ", 4);
    put64le(b, 28);
    put64le(b, fileSize);
    put64le(b, 0);  // no metadata
    b.append("fmt ", 4);
    // DSF chunk sizes count their own 12 bytes of id and size, here as in the data chunk below.
    put64le(b, 52);
    put32le(b, 1);         // format version
    put32le(b, 0);         // DSD raw
    put32le(b, 2);         // stereo
    put32le(b, channels);
    put32le(b, kDsdRate);
    put32le(b, 1);         // bits per sample: least significant bit first
    // Eight one-bit samples to a byte: 2 * 4096 * 8 = 65536, about 23 ms.
    put64le(b, 2ull * kDsfBlock * 8);  // samples per channel
    put32le(b, kDsfBlock);
    put32le(b, 0);
    b.append("data", 4);
    put64le(b, 12 + dataBytes);
    b.append(QByteArray(static_cast<qsizetype>(dataBytes), kDsdSilence));
    return writeBytes(path, b);
}

// DFF chunk sizes leave out the 12 bytes of id and size, unlike DSF. The inner parts are built
// first, so that their lengths are known when the enclosing chunk is written.
bool writeDffFile(const QString& path) {
    constexpr std::uint64_t dataBytes = 2ull * 4096 * 2;
    QByteArray prop;
    prop.append("SND ", 4);
    prop.append("FS  ", 4);
    put64be(prop, 4);
    put32be(prop, kDsdRate);
    prop.append("CHNL", 4);
    // A two-byte channel count and two four-letter channel ids.
    put64be(prop, 2 + 8);
    put16be(prop, 2);
    prop.append("SLFTSRGT", 8);
    prop.append("CMPR", 4);
    const QByteArray name("not compressed");
    // Compression id, length byte, 14 characters and a zero: 20 bytes. The length byte itself says
    // 14, without the padding.
    put64be(prop, 4 + 1 + name.size() + 1);  // padded to an even length
    prop.append("DSD ", 4);
    prop.append(static_cast<char>(name.size()));
    prop.append(name);
    prop.append('\0');

    QByteArray body;
    body.append("DSD ", 4);  // form type
    body.append("FVER", 4);
    put64be(body, 4);
    put32be(body, 0x01050000);
    body.append("PROP", 4);
    put64be(body, static_cast<std::uint64_t>(prop.size()));
    body.append(prop);
    body.append("DSD ", 4);
    put64be(body, dataBytes);
    body.append(QByteArray(static_cast<qsizetype>(dataBytes), kDsdSilence));

    // The outer size covers the form type and all chunks after it, but not this header.
    QByteArray b("FRM8", 4);
    put64be(b, static_cast<std::uint64_t>(body.size()));
    b.append(body);
    return writeBytes(path, b);
}

}  // namespace lumora::test
