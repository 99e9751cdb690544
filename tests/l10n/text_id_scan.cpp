/*
 * Collects the literal text ids that QML and C++ sources ask for, by matching regular expressions
 * against the raw file text. The walk over a directory picks the QML or the C++ pattern by file
 * suffix and pairs each id with its path. Both patterns end in the same literal part, so one
 * helper can read the id from either quote group.
 */
#include "text_id_scan.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace lumora::l10n::test {

namespace {

// A string literal in double or single quotes (QML takes both) as group 1 or 2.
const QString kLiteral = QStringLiteral(R"re(\s*\(\s*(?:"([^"\\]*)"|'([^'\\]*)'))re");

// Ids come in source order with repeats kept. An argument that is not a plain literal, or holds a
// backslash, does not match.
QStringList matches(const QRegularExpression& re, const QString& source) {
    QStringList ids;
    for (auto it = re.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A single-quoted literal leaves group 1 without text, so its id is in group 2.
        ids << (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2));
    }
    return ids;
}

}  // namespace

QStringList qmlTextIds(const QString& source) {
    static const QRegularExpression re(QStringLiteral(R"(\b(?:qsTrId|QT_TRID_NOOP))") + kLiteral);
    return matches(re, source);
}

QStringList cppTextIds(const QString& source) {
    static const QRegularExpression re(
        QStringLiteral(R"((?:\b(?:qtTrId|QT_TRID_NOOP)|\bl10n(?:\.|->)(?:text|count)))") +
        kLiteral);
    return matches(re, source);
}

std::vector<ScannedId> textIdsBelow(const QString& dir) {
    std::vector<ScannedId> out;
    QDirIterator it(dir, {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The prefix alone decides, whatever the suffix.
        if (info.fileName().startsWith(QLatin1String("texts_")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        const bool qml = info.suffix() == QLatin1String("qml");
        for (const QString& id : qml ? qmlTextIds(source) : cppTextIds(source))
            out.push_back({id, path});
    }
    return out;
}

}  // namespace lumora::l10n::test
