#include "domain/identifiers.h"

#include "core/platform/file_names.h"
#include "domain/text.h"

#include <QCryptographicHash>

namespace lumora {
namespace {

constexpr qsizetype kDigestDigits = 16;

QString prefixed(const char* prefix, const QString& input) {
    return QLatin1String(prefix) + sha1OfString(input).left(kDigestDigits);
}

}  // namespace

QString sha1Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString sha1OfString(const QString& text) {
    // Qt would encode a lone surrogate as "?"; the identifiers are defined over U+FFFD.
    QString wellFormed;
    const QString* input = &text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (input == &text) {
            wellFormed = text;
            input = &wellFormed;
        }
        wellFormed[i] = QChar(QChar::ReplacementCharacter);
    }
    return sha1Hex(input->toUtf8());
}

namespace id_factory {

QString normalize(const QString& name) {
    return collapseSpaces(trimSpaces(name).toLower());
}

QString trackId(const QString& location) {
    // Over the location's bytes as stored, which keep a file name that is not UTF-8; the
    // same as over its UTF-8 for every other name.
    if (!platform::holdsUndecodedBytes(location))
        return prefixed("tr_", location);
    return QStringLiteral("tr_") + sha1Hex(platform::encodeFileName(location)).left(kDigestDigits);
}

QString artistId(const QString& name) {
    return prefixed("ar_", normalize(name));
}

QString albumId(const QString& albumArtist, const QString& title) {
    return prefixed("al_", normalize(albumArtist) + QChar(u'\0') + normalize(title));
}

}  // namespace id_factory

QString playlistId(std::int64_t createdAtMs, std::uint32_t random) {
    return QStringLiteral("pl_") + QString::number(createdAtMs, 36) +
           QString::number(static_cast<qulonglong>(random), 36);
}

}  // namespace lumora
