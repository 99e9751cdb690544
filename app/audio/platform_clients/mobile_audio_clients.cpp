/*
 * Works out display values for an audio output: the highest sample rate and bit depth it lists,
 * and a readable USB device name.
 */
#include "mobile_audio_clients.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora::audio {

namespace {

std::optional<int> largest(const QList<int>& values) {
    // An empty list has no maximum: max_element would return the end iterator, which must not be
    // dereferenced.
    if (values.isEmpty())
        return std::nullopt;
    return *std::max_element(values.cbegin(), values.cend());
}

// Words in shouting capitals ("AUDIOQUEST") read better as "Audioquest"; short ones
// ("USB", "DAC") stay.
QString smartCase(const QString& text) {
    static const QRegularExpression capitals(QStringLiteral("^[A-Z]{4,}$"));
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (QString& word : words)
        if (capitals.match(word).hasMatch())
            word = word.left(1) + word.mid(1).toLower();
    return words.join(u' ');
}

}  // namespace

std::optional<int> AudioRoute::maxSampleRate() const {
    return largest(sampleRates);
}

std::optional<int> AudioRoute::maxBitDepth() const {
    return largest(bitDepths);
}

QString AudioRoute::cleanUsbName(const QString& product, const QString& manufacturer) {
    static const QRegularExpression prefix(QStringLiteral("^USB[- ]Audio\\s*-\\s*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The prefix goes first because the maker test below looks at the start of the name. "USB
    // Audio - ACME DAC" from maker "Acme" becomes "ACME DAC", which already starts with the maker,
    // so nothing is put in front and the result is "Acme DAC".
    const QString cleaned = product.trimmed().remove(prefix);
    const QString maker = manufacturer.trimmed();
    if (maker.isEmpty())
        return smartCase(cleaned);
    QString name;
    if (cleaned.isEmpty())
        name = maker;
    else if (cleaned.startsWith(maker, Qt::CaseInsensitive))
        name = cleaned;
    else
        name = maker + u' ' + cleaned;
    return smartCase(name);
}

}  // namespace lumora::audio
