/*
 * Decides from a file's name alone whether it is accepted and which codec to assume. The path
 * functions reduce a path to its lower-cased extension with extensionOf() and hand that to the
 * extension functions, which compare case-sensitively and so rely on lower case.
 */
#include "data/local/scan/audio_files.h"

#include <QSet>

namespace lumora::scan {

QString extensionOf(const QString& path) {
    // The folder part is cut off first, so the dot in "/music/vol.1/track" is not taken for an
    // extension. Without a slash the index is -1 and the whole path is the name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return name.mid(dot + 1).toLower();
}

bool isAcceptedExtension(const QString& extension) {
    static const QSet<QString> accepted{
        QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("m4a"),
        QStringLiteral("mp4"),  QStringLiteral("aac"), QStringLiteral("alac"),
        QStringLiteral("wav"),  QStringLiteral("aif"), QStringLiteral("aiff"),
        QStringLiteral("ogg"),  QStringLiteral("oga"), QStringLiteral("opus"),
        QStringLiteral("wv"),   QStringLiteral("ape"), QStringLiteral("dsf"),
        QStringLiteral("dff")};
    return accepted.contains(extension);
}

bool isAcceptedAudioPath(const QString& path) {
    return isAcceptedExtension(extensionOf(path));
}

// A guess by name: an m4a or mp4 container can hold AAC as well as ALAC, yet maps to alac here.
// Accepted extensions without a branch, such as "wv", come out as other.
AudioCodec codecFromExtension(const QString& e) {
    if (e == QLatin1String("flac"))
        return AudioCodec::flac;
    if (e == QLatin1String("mp3"))
        return AudioCodec::mp3;
    if (e == QLatin1String("m4a") || e == QLatin1String("mp4") || e == QLatin1String("alac"))
        return AudioCodec::alac;
    if (e == QLatin1String("aac"))
        return AudioCodec::aac;
    if (e == QLatin1String("wav"))
        return AudioCodec::wav;
    if (e == QLatin1String("aif") || e == QLatin1String("aiff"))
        return AudioCodec::aiff;
    if (e == QLatin1String("ogg") || e == QLatin1String("oga"))
        return AudioCodec::vorbis;
    if (e == QLatin1String("opus"))
        return AudioCodec::opus;
    if (e == QLatin1String("ape"))
        return AudioCodec::ape;
    if (e == QLatin1String("dsf") || e == QLatin1String("dff"))
        return AudioCodec::dsd;
    return AudioCodec::other;
}

AudioCodec codecForPath(const QString& path) {
    return codecFromExtension(extensionOf(path));
}

}  // namespace lumora::scan
