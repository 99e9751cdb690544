/*
 * Sorts a folder's audio files into loose ones and counts per direct subfolder, working on path
 * text alone once the walk has listed them.
 */
#include "data/local/scan/folder_quick_count.h"

#include "core/background.h"
#include "data/local/scan/folder_walk.h"

#include <QDir>

#include <algorithm>
#include <map>

namespace lumora {

QString toString(const FolderQuickCount& count) {
    QStringList parts;
    for (const auto& [name, n] : count.subfolders)
        parts.append(QStringLiteral("%1: %2").arg(name).arg(n));
    return QStringLiteral("FolderQuickCount(%1 files, %2 loose, {%3})")
        .arg(count.files)
        .arg(count.loose)
        .arg(parts.join(QStringLiteral(", ")));
}

FolderQuickCount tallyFolder(const QString& root, const QStringList& paths) {
    FolderQuickCount count;
    QMap<QString, int> bySubfolder;
    const QDir base(root);
    for (const QString& path : paths) {
        // With root "/m", "/m/a.mp3" gives one segment and is loose, while "/m/x/y/b.mp3" gives
        // three and counts for "x".
        const QStringList segments =
            base.relativeFilePath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (segments.size() <= 1)
            ++count.loose;
        else
            ++bySubfolder[segments.front()];
    }
    count.files = static_cast<int>(paths.size());
    for (auto it = bySubfolder.cbegin(); it != bySubfolder.cend(); ++it)
        count.subfolders.append({it.key(), it.value()});
    // The map hands its keys over in case-sensitive order, and the stable sort keeps that order
    // between names equal in lower case: "Rock" stays before "rock", so equal folders compare
    // equal.
    std::stable_sort(
        count.subfolders.begin(), count.subfolders.end(),
        [](const auto& a, const auto& b) { return a.first.toLower() < b.first.toLower(); });
    return count;
}

FolderQuickCount countFolderNow(const QString& path) {
    const auto walk = scan::walkAudioFiles(path);
    QStringList paths;
    // A subfolder that cannot be listed leaves out only its own files; the counts are
    // all zero only when the folder itself cannot be listed.
    for (const auto& file : walk.files)
        paths.append(file.path);
    return tallyFolder(path, paths);
}

void countFolderContents(const QString& path, QObject* receiver, Reply<FolderQuickCount> done) {
    // The lambda holds its own copy of path, since the caller may be gone when it runs.
    runInBackground([path] { return countFolderNow(path); }, receiver, std::move(done));
}

}  // namespace lumora
