#pragma once

#include "domain/audio_format.h"

#include <QString>

namespace lumora::scan {

// The lower-cased part of the file name after its last dot; empty when there is none.
QString extensionOf(const QString& path);
// Whether the extension is one of the sixteen the library accepts.
bool isAcceptedExtension(const QString& extension);
bool isAcceptedAudioPath(const QString& path);

AudioCodec codecFromExtension(const QString& extension);
AudioCodec codecForPath(const QString& path);

}  // namespace lumora::scan
