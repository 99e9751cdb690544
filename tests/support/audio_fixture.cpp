/*
 * Makes audio files for tests by two routes: libsndfile writes what an AudioSpec describes, and a
 * hand-built byte stream gives a 32-bit FLAC. Tagging is a separate TagLib pass over an existing
 * file, so writeAudio has to come before writeTags. The format check and the libsndfile write
 * share the same helpers, which turn container and depth into one format code.
 */
#include "audio_fixture.h"

#include <QFile>

#include <sndfile.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace lumora::test {

namespace {

int subtype(const AudioSpec& spec) {
    switch (spec.container) {
    case AudioContainer::Mp3:
        return SF_FORMAT_MPEG_LAYER_III;
    case AudioContainer::Flac:
        // FLAC depths round up to 8, 16 or 24 bits and stop there, so a spec of 32 gives a 24-bit
        // file.
        return spec.bitsPerSample <= 8 ? SF_FORMAT_PCM_S8
               : spec.bitsPerSample <= 16 ? SF_FORMAT_PCM_16
                                          : SF_FORMAT_PCM_24;
    case AudioContainer::Wav:
        break;
    }
    // WAV stores 8-bit samples unsigned, unlike the signed ones of FLAC above. A depth not listed,
    // such as 20, falls back to 16 bits.
    switch (spec.bitsPerSample) {
    case 8: return SF_FORMAT_PCM_U8;
    case 24: return SF_FORMAT_PCM_24;
    case 32: return SF_FORMAT_FLOAT;
    default: return SF_FORMAT_PCM_16;
    }
}

int format(const AudioSpec& spec) {
    switch (spec.container) {
    case AudioContainer::Flac: return SF_FORMAT_FLAC | subtype(spec);
    case AudioContainer::Mp3: return SF_FORMAT_MPEG | subtype(spec);
    case AudioContainer::Wav: break;
    }
    return SF_FORMAT_WAV | subtype(spec);
}

TagLib::String toTag(const QString& text) {
    // Names the encoding because TagLib reads a std::string as Latin-1 by default, which would
    // garble accented or Chinese titles.
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

}  // namespace

bool canWrite(AudioContainer container) {
    // Asks with the default spec, 16-bit stereo at 44.1 kHz, so a yes does not cover other rates,
    // depths or channel counts.
    AudioSpec spec;
    spec.container = container;
    SF_INFO info{};
    info.samplerate = spec.sampleRate;
    info.channels = spec.channels;
    info.format = format(spec);
    return sf_format_check(&info) != 0;
}

bool writeAudio(const QString& path, const AudioSpec& spec, QString* error) {
    SF_INFO info{};
    info.samplerate = spec.sampleRate;
    info.channels = spec.channels;
    info.format = format(spec);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        // With no handle to ask, a null argument fetches the error of the failed open.
        if (error)
            *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return false;
    }
    // A frame is one sample for each channel: 0.5 s at 44100 Hz is 22050 frames, and in stereo the
    // buffer holds 44100 values.
    const auto frames = static_cast<sf_count_t>(std::llround(spec.seconds * spec.sampleRate));
    std::vector<double> samples(static_cast<size_t>(frames) * static_cast<size_t>(spec.channels));
    // A fixed seed makes the noise repeat from run to run. One value is drawn per frame and copied
    // to each channel, so the channels are identical.
    std::mt19937 random(spec.seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (sf_count_t i = 0; i < frames; ++i) {
        double value = 0.0;
        switch (spec.signal) {
        case AudioSignal::Sine:
            value = std::sin(2.0 * std::numbers::pi * spec.frequencyHz * static_cast<double>(i) /
                             spec.sampleRate);
            break;
        case AudioSignal::Noise:
            value = noise(random);
            break;
        case AudioSignal::Silence:
            break;
        }
        for (int c = 0; c < spec.channels; ++c)
            samples[static_cast<size_t>(i * spec.channels + c)] = spec.amplitude * value;
    }
    // Counts frames, not single samples, so it compares directly with frames. The file is closed
    // before the check so that the handle is released on the failure path too.
    const sf_count_t written = sf_writef_double(file, samples.data(), frames);
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        if (error)
            *error = QStringLiteral("short write to ") + path;
        return false;
    }
    return true;
}

bool writeTags(const QString& path, const AudioTags& tags) {
    TagLib::FileRef file(QFile::encodeName(path).constData());
    if (file.isNull())
        return false;
    // Starts from the tags already in the file; a field left empty keeps its present value instead
    // of erasing it.
    TagLib::PropertyMap properties = file.file()->properties();
    auto put = [&](const char* key, const QString& value) {
        if (!value.isEmpty())
            properties.replace(key, TagLib::StringList(toTag(value)));
    };
    put("TITLE", tags.title);
    put("ARTIST", tags.artist);
    put("ALBUM", tags.album);
    put("ALBUMARTIST", tags.albumArtist);
    put("GENRE", tags.genre);
    // Zero stands for not set in the three numbers, so no "0" is written as a track, disc or year.
    if (tags.trackNumber > 0)
        put("TRACKNUMBER", QString::number(tags.trackNumber));
    if (tags.discNumber > 0)
        put("DISCNUMBER", QString::number(tags.discNumber));
    if (tags.year > 0)
        put("DATE", QString::number(tags.year));
    for (auto it = tags.extra.cbegin(); it != tags.extra.cend(); ++it)
        put(it.key().toUtf8().constData(), it.value());
    file.file()->setProperties(properties);
    return file.save();
}

namespace {

// Checksum of the frame header, highest bit first from a start of zero. The single byte 0x01
// shifts up to 0x80 in seven steps, and the eighth drops that bit and leaves 0x07.
quint8 crc8(const QByteArray& bytes) {
    quint8 crc = 0;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint8>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

quint16 crc16(const QByteArray& bytes) {
    quint16 crc = 0;
    for (const char byte : bytes) {
        // Each byte enters at the top half of the register, as bits leave from the top.
        crc ^= static_cast<quint16>(static_cast<quint8>(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint16>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// Appends the lowest bytes of value, highest first: 34 in 3 bytes becomes 00 00 22 in hex.
void putBigEndian(QByteArray& out, quint64 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

// The length is rounded to whole blocks of 4096 samples: 1 s is 10.77 blocks, so 11 are written,
// about 1.02 s. The limit of 127 blocks caps the file near 11.8 s, however many seconds are asked
// for.
bool writeFlac32(const QString& path, double seconds) {
    constexpr int rate = 44100;
    constexpr int channels = 2;
    constexpr int blockSize = 4096;
    // Whole blocks only, and few enough that each frame number is one byte.
    const int frames = std::clamp(static_cast<int>(std::lround(seconds * rate / blockSize)), 1, 127);

    QByteArray out("fLaC");
    out.append(static_cast<char>(0x80));  // the last metadata block: stream information
    putBigEndian(out, 34, 3);
    putBigEndian(out, blockSize, 2);  // smallest and largest block
    putBigEndian(out, blockSize, 2);
    putBigEndian(out, 0, 3);  // frame sizes unknown
    putBigEndian(out, 0, 3);
    // Four fields fill 64 bits: 20 for the rate, 3 for channels less one, 5 for depth less one, 36
    // for the samples per channel.
    const quint64 packed = (quint64(rate) << 44) | (quint64(channels - 1) << 41) |
                           (quint64(32 - 1) << 36) | quint64(frames) * blockSize;
    putBigEndian(out, packed, 8);
    out.append(QByteArray(16, '\0'));  // no MD5 signature

    for (int f = 0; f < frames; ++f) {
        QByteArray frame;
        // Sync code with fixed blocks; 4096 samples, 44.1 kHz; two independent channels of
        // 32 bits; the frame number.
        frame.append(static_cast<char>(0xff));
        frame.append(static_cast<char>(0xf8));
        frame.append(static_cast<char>(0xc9));
        frame.append(static_cast<char>(0x1e));
        frame.append(static_cast<char>(f));
        // Computed over the five header bytes before it is appended itself.
        frame.append(static_cast<char>(crc8(frame)));
        // Each channel's block is stored whole, one after the other, not interleaved as in
        // writeAudio.
        for (int c = 0; c < channels; ++c) {
            frame.append(static_cast<char>(0x02));  // a verbatim subframe
            for (int i = 0; i < blockSize; ++i) {
                // Time runs on from the start of the stream, so the sine has no jump between
                // blocks.
                const double t = double(f * blockSize + i) / rate;
                const auto sample = static_cast<qint32>(
                    std::lround(0.5 * 2147483647.0 * std::sin(2.0 * std::numbers::pi * 440.0 * t)));
                putBigEndian(frame, static_cast<quint32>(sample), 4);
            }
        }
        // Covers the whole frame so far, header checksum included. Every field above fills whole
        // bytes, so no padding bits are needed first.
        putBigEndian(frame, crc16(frame), 2);
        out.append(frame);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

}  // namespace lumora::test
