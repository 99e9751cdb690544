#pragma once

#include <QByteArray>
#include <QString>

namespace lumora::test {

// Test files made with FFmpeg's own encoders and muxers.

// Whether this FFmpeg has the encoder (by name).
bool hasEncoder(const char* encoder);

// Writes a stereo 1 kHz tone of seconds at rate: encoder and muxer by FFmpeg's names
// ("flac" in "flac", "alac" in "ipod" …). With cover, an 8 × 8 PNG goes with it as the
// attached picture. False when FFmpeg cannot.
bool writeToneFile(const QString& path, const char* muxer, const char* encoder, int rate,
                   double seconds, bool cover = false);

// One 16 × 16 picture encoded by encoder ("png", "libjxl" …); empty when it cannot.
QByteArray encodePicture(const char* encoder);

// A file in muxer holding that one picture as its only (video) stream.
bool writePictureFile(const QString& path, const char* muxer, const char* encoder);

// A DSD stream file (DSF) and a DSDIFF file (DFF) of two channels of silence at 2.8 MHz,
// two blocks long; written byte by byte, as FFmpeg writes neither.
bool writeDsfFile(const QString& path);
bool writeDffFile(const QString& path);

}  // namespace lumora::test
