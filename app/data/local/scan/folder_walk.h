#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace lumora::scan {

// Size and modification time (whole ms since the epoch, rounded down) of one file.
struct FileStat {
    std::int64_t size = 0;
    std::int64_t mtimeMs = 0;
    friend bool operator==(const FileStat&, const FileStat&) = default;
};

struct FoundFile {
    QString path;
    FileStat stat;
    friend bool operator==(const FoundFile&, const FoundFile&) = default;
};

// The accepted audio files under a folder, walked without following links.
struct WalkResult {
    std::vector<FoundFile> files;
    bool complete = true;           // false when some folder could not be listed
    QStringList unreadableFolders;  // those folders
};

// Lists root recursively; a folder that cannot be listed is recorded and its
// files are missing from the result. onBatch(found so far, last path) every 64 files.
WalkResult walkAudioFiles(const QString& root,
                          const std::function<void(int, const QString&)>& onBatch = {});

// The status of a regular file (not a link); none otherwise.
std::optional<FileStat> statRegularFile(const QString& path);
// A folder itself, not a link to one.
bool isDirectory(const QString& path);
// A folder, or a link to one: only for a folder the user chose (a library folder), which
// may well be a link; nothing found below it is followed.
bool isDirectoryOrLinkToOne(const QString& path);
// Whether some part of path below folder (path itself included) is a link; path must
// lie within folder.
bool passesThroughLink(const QString& path, const QString& folder);
// The folders directly in folder (not links to folders), by their names' bytes.
QStringList subfoldersOf(const QString& folder);

// Strictly below: "/m/a/x" lies within "/m/a", "/m/ab/x" and "/m/a" do not.
bool liesWithin(const QString& path, const QString& folder);
// Whether path lies within one of folders, in time proportional to the depth of path
// rather than the number of folders.
bool liesWithinAny(const QString& path, const QSet<QString>& folders);
// Cleaned with the platform's rules, trailing separators dropped (the root keeps its).
QString normalizeLibraryPath(const QString& path);

}  // namespace lumora::scan
