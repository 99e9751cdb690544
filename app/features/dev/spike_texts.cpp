/*
 * Turns reply values into text for the output test pages. spikeText handles a single value and is
 * the base of the other two: indentedJson falls back on it for anything but an object or a list,
 * and formatUsbStats uses it for most of its fields, so a field absent from the reply reads "null"
 * instead of leaving a gap.
 */
#include "features/dev/spike_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace lumora::dev {

QString spikeText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    if (json.isBool())
        return json.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Numbers and strings end here, so a string prints without the quotes JSON would give it.
    return value.toString();
}

QString indentedJson(const QVariant& value) {
    const QJsonValue json = QJsonValue::fromVariant(value);
    QByteArray bytes;
    if (json.isObject())
        bytes = QJsonDocument(json.toObject()).toJson(QJsonDocument::Indented);
    else if (json.isArray())
        bytes = QJsonDocument(json.toArray()).toJson(QJsonDocument::Indented);
    else
        return spikeText(value);
    // Qt indents by four; string values never start a line, so halving the lead is safe.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        qsizetype lead = 0;
        while (lead < line.size() && line.at(lead) == QLatin1Char(' '))
            ++lead;
        // A line two levels deep starts with 8 blanks and keeps 4.
        line.remove(0, lead / 2);
    }
    // toJson ends its text with a line break, which split turns into an empty last entry; without
    // this the result would end in a blank line.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

QString formatUsbStats(const QVariantMap& m) {
    auto v = [&m](const char* key) { return spikeText(m.value(QLatin1String(key))); };
    // Tested first, as the closed state is reported without any figures.
    if (m.value(QStringLiteral("state")).toString() == QStringLiteral("closed"))
        return QStringLiteral("stats: closed");
    const double elapsedMs = m.value(QStringLiteral("elapsedMs")).toDouble();
    // 12345 ms prints as "12.3s". A missing time converts to 0 and prints as "0.0s".
    QString line = v("state") + QLatin1Char(' ') + QString::number(elapsedMs / 1000.0, 'f', 1) +
                   QStringLiteral("s  URBs ") + v("urbsSubmitted") + QLatin1Char('/') +
                   v("urbsCompleted");
    line += QStringLiteral("  underruns ") + v("underruns") + QStringLiteral("  pktErr ") +
            v("packetErrors") + QStringLiteral("  urbErr ") + v("urbErrors");
    line += QStringLiteral("\nfeedback ") + v("feedbackSamplesPerUnit") + QStringLiteral(" (nominal ") +
            v("nominalSamplesPerUnit") + QStringLiteral(") reports ") + v("feedbackReports") +
            QStringLiteral(" rejected ") + v("feedbackRejected");
    line += QStringLiteral("  pkt ") + v("minPacketBytes") + QLatin1Char('-') + v("maxPacketBytes") +
            QStringLiteral(" B  ring ") + v("ringMs") + QStringLiteral(" ms");
    const QVariant error = m.value(QStringLiteral("error"));
    // An absent, null or empty error adds nothing, so the word ERROR appears just when there is a
    // text to show.
    if (error.isValid() && !error.isNull() && !error.toString().isEmpty())
        line += QStringLiteral("  ERROR: ") + error.toString();
    return line;
}

}  // namespace lumora::dev
