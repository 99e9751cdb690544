#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace lumora::l10n::test {

// The literal ids a QML source asks for: qsTrId("…"[, n]) and QT_TRID_NOOP("…").
QStringList qmlTextIds(const QString& source);

// The literal ids a C++ source asks for: qtTrId("…"), QT_TRID_NOOP("…"), and
// l10n.text("…") / l10n.count("…", n) on a localizer named l10n.
QStringList cppTextIds(const QString& source);

// Every id the QML and C++ files below dir ask for, with its file. The tables'
// own sources ("texts_*.cpp") are skipped.
struct ScannedId {
    QString id;
    QString file;
};
std::vector<ScannedId> textIdsBelow(const QString& dir);

}  // namespace lumora::l10n::test
