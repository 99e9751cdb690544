/*
 * Turns artist tag text into a list of distinct names. splitArtists() first swaps known names that
 * contain commas for placeholders, splits at the separators, restores the names and then lets
 * splitCjkSlash() divide the pieces further. artistsFrom() runs this over the values of a
 * multi-valued tag and merges the results. Duplicates are judged by the normalized key, while the
 * first spelling met is the one returned.
 */
#include "data/local/scan/artist_split.h"

#include "data/hanviet/han_viet_converter.h"
#include "domain/identifiers.h"

#include <QRegularExpression>
#include <QSet>

#include <array>

namespace lumora::scan {

namespace {

// Band names that carry a comma of their own.
constexpr std::array<const char*, 8> kProtectedNames{
    "Crosby, Stills, Nash & Young", "Crosby, Stills & Nash",
    "Earth, Wind & Fire",           "Emerson, Lake & Palmer",
    "Blood, Sweat & Tears",         "Peter, Paul and Mary",
    "Tyler, The Creator",           "Now, Now"};

// Private-use characters, which ordinary tag text has no reason to contain. They also stand
// between the index digits and a neighbouring comma, so that comma is not taken for one inside a
// number.
constexpr QChar kShieldOpen(0xE000);
constexpr QChar kShieldClose(0xE001);

// The two comma branches together leave "10,000" whole, since it has a digit directly on both
// sides. The slash needs white space around it, so "AC/DC" stays one name, and "A feat. B" gives
// "A" and "B".
const QRegularExpression& separator() {
    static const QRegularExpression pattern(
        QStringLiteral("\\s*;\\s*|\\s*\u3001\\s*|\\s*\uFF0C\\s*|(?<!\\d)\\s*,\\s*|\\s*,\\s*(?!\\d)|"
                       "\\s+/\\s+|\\s+(?:feat|ft|featuring)\\.?\\s+"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& placeholder() {
    static const QRegularExpression pattern(QStringLiteral("\uE000(\\d+)\uE001"));
    return pattern;
}

// Copies the text between placeholders and puts the remembered name in place of each; an index
// beyond the list leaves the placeholder text as it was.
QString unshield(const QString& part, const QStringList& remembered) {
    QString result;
    qsizetype from = 0;
    auto it = placeholder().globalMatch(part);
    while (it.hasNext()) {
        const auto match = it.next();
        result += part.mid(from, match.capturedStart() - from);
        const int index = match.captured(1).toInt();
        result += index < remembered.size() ? remembered[index] : match.captured();
        from = match.capturedEnd();
    }
    return result + part.mid(from);
}

}  // namespace

QStringList splitCjkSlash(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('/'));
    if (pieces.size() == 1)
        return {text};
    QStringList parts;
    QString current = pieces.front();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // The test looks at the text gathered so far, not just the previous piece: "甲/乙/C" gives
        // "甲" and "乙/C", as the last slash has no Han text on its right.
        if (HanVietConverter::hasCjk(current) && HanVietConverter::hasCjk(pieces[i])) {
            parts.append(current);
            current = pieces[i];
        } else {
            current += QLatin1Char('/') + pieces[i];
        }
    }
    parts.append(current);
    return parts;
}

QStringList splitArtists(const std::optional<QString>& text) {
    if (!text)
        return {};
    QString shielded = *text;
    QStringList remembered;
    for (const char* name : kProtectedNames) {
        const QString protectedName = QString::fromUtf8(name);
        const qsizetype at = shielded.indexOf(protectedName, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const QString token = kShieldOpen + QString::number(remembered.size()) + kShieldClose;
        // Remembers the tag's own spelling, not the table's, since the search ignores case.
        remembered.append(shielded.mid(at, protectedName.size()));
        shielded.replace(at, protectedName.size(), token);
    }
    QStringList names;
    QSet<QString> keys;
    for (const QString& part : shielded.split(separator())) {
        // Names are restored before trimming and keying, so the key is made from the real name and
        // not from a placeholder.
        for (const QString& piece : splitCjkSlash(unshield(part, remembered))) {
            const QString name = piece.trimmed();
            if (name.isEmpty())
                continue;
            const QString key = id_factory::normalize(name);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            names.append(name);
        }
    }
    return names;
}

QStringList artistsFrom(const QStringList& values, const std::optional<QString>& text) {
    // Once there are values, text is not consulted, even if they yield no names.
    if (values.isEmpty())
        return splitArtists(text);
    QStringList names;
    // splitArtists() drops duplicates within one value; this set does so across values.
    QSet<QString> keys;
    for (const QString& value : values) {
        for (const QString& name : splitArtists(value)) {
            const QString key = id_factory::normalize(name);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            names.append(name);
        }
    }
    return names;
}

}  // namespace lumora::scan
