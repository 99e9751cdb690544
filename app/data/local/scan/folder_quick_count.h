#pragma once

#include "domain/async.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace lumora {

// Audio files under a folder: in all, directly in it, and per direct subfolder.
struct FolderQuickCount {
    int files = 0;
    int loose = 0;
    // Subfolder name -> files at any depth below it; only subfolders holding some.
    // Kept in the order of the lower-cased names.
    QList<QPair<QString, int>> subfolders;

    friend bool operator==(const FolderQuickCount&, const FolderQuickCount&) = default;
};

QString toString(const FolderQuickCount& count);

// Counts in a background worker and answers on the UI thread.
void countFolderContents(const QString& path, QObject* receiver, Reply<FolderQuickCount> done);
FolderQuickCount countFolderNow(const QString& path);
// From paths already listed under root.
FolderQuickCount tallyFolder(const QString& root, const QStringList& paths);

}  // namespace lumora
