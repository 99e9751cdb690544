#include "audio_fixture.h"

#include <QFile>

#include <sndfile.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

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
        return spec.bitsPerSample <= 8 ? SF_FORMAT_PCM_S8
               : spec.bitsPerSample <= 16 ? SF_FORMAT_PCM_16
                                          : SF_FORMAT_PCM_24;
    case AudioContainer::Wav:
        break;
    }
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
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

}  // namespace

bool canWrite(AudioContainer container) {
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
        if (error)
            *error = QString::fromLocal8Bit(sf_strerror(nullptr));
        return false;
    }
    const auto frames = static_cast<sf_count_t>(std::llround(spec.seconds * spec.sampleRate));
    std::vector<double> samples(static_cast<size_t>(frames) * static_cast<size_t>(spec.channels));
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

}  // namespace lumora::test
