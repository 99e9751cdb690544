#pragma once

#include <QMap>
#include <QString>

namespace lumora::test {

enum class AudioContainer { Wav, Flac, Mp3 };
enum class AudioSignal { Sine, Noise, Silence };

// What to write: a short signal at a chosen rate, depth and channel count.
struct AudioSpec {
    AudioContainer container = AudioContainer::Wav;
    int sampleRate = 44100;
    int bitsPerSample = 16;  // 8, 16, 24 or 32; 32 writes float samples in WAV
    int channels = 2;
    double seconds = 1.0;
    AudioSignal signal = AudioSignal::Sine;
    double frequencyHz = 1000.0;
    double amplitude = 0.5;  // linear peak, 0..1
    unsigned seed = 1;       // for noise
};

// Tags written through TagLib's property interface; extra holds further keys such
// as "REPLAYGAIN_TRACK_GAIN".
struct AudioTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString genre;
    int trackNumber = 0;
    int discNumber = 0;
    int year = 0;
    QMap<QString, QString> extra;
};

// Writes an audio file; false and *error set when libsndfile cannot.
bool writeAudio(const QString& path, const AudioSpec& spec, QString* error = nullptr);

// Writes tags into an existing file; false when TagLib cannot open or save it.
bool writeTags(const QString& path, const AudioTags& tags);

// Whether this libsndfile can write the container (MP3 needs an encoder).
bool canWrite(AudioContainer container);

// Writes a valid stereo 44.1 kHz FLAC of 32-bit integer samples (a sine, stored verbatim),
// which libsndfile cannot write: a file some decoders refuse. About seconds long.
bool writeFlac32(const QString& path, double seconds = 1.0);

}  // namespace lumora::test
