/*
 * Finds audio files on disk and answers questions about paths. The recursive walk works on encoded
 * names and decodes them for results, adding to one shared result that also records folders it
 * could not list. Status checks ask the file system and differ in whether they follow a link,
 * while the containment tests compare text alone and expect normalized paths.
 */
#include "data/local/scan/folder_walk.h"

#include "data/local/scan/audio_files.h"

#include "core/platform/file_names.h"

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace lumora::scan {

namespace {

constexpr int kReportEvery = 64;

// Half a millisecond before the epoch is stored as -1 s plus 999,500,000 ns, which gives -1000 +
// 999 = -1.
std::int64_t floorMs(const struct timespec& t) {
    const std::int64_t ms = static_cast<std::int64_t>(t.tv_sec) * 1000;
    const std::int64_t sub = t.tv_nsec / 1'000'000;
    return ms + sub;  // tv_nsec is always in [0, 1e9), so this rounds down also before 1970
}

FileStat statOf(const struct stat& st) {
    return FileStat{static_cast<std::int64_t>(st.st_size), floorMs(st.st_mtim)};
}

struct DirCloser {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
};

// Adds the folder's own files before those of its subfolders. A folder that cannot be opened ends
// only its own branch; its siblings are still walked.
void walk(const QByteArray& folder, WalkResult& result,
          const std::function<void(int, const QString&)>& onBatch) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.constData()));
    if (!dir) {
        result.complete = false;
        result.unreadableFolders.append(platform::decodeFileName(folder));
        return;
    }
    std::vector<QByteArray> subfolders;
    while (const dirent* entry = readdir(dir.get())) {
        const char* name = entry->d_name;
        // Skips just "." and "..", which would lead the walk in circles; other names with a
        // leading dot stay.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        // Without following, a link is neither a folder nor a regular file below and drops out, so
        // no link can make the walk loop.
        if (fstatat(dirfd(dir.get()), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // vanished between listing and status: simply not found
        if (S_ISDIR(st.st_mode)) {
            subfolders.push_back(path);
        } else if (S_ISREG(st.st_mode)) {
            // Kept byte for byte: a name that is not UTF-8 still names this file.
            const QString decoded = platform::decodeFileName(path);
            if (!isAcceptedAudioPath(decoded))
                continue;
            result.files.push_back(FoundFile{decoded, statOf(st)});
            if (onBatch && result.files.size() % kReportEvery == 0)
                onBatch(static_cast<int>(result.files.size()), decoded);
        }
    }
    // Closed before descending, so the walk holds one open folder at a time however deep the tree
    // goes.
    dir.reset();
    for (const QByteArray& sub : subfolders)
        walk(sub, result, onBatch);
}

}  // namespace

WalkResult walkAudioFiles(const QString& root,
                          const std::function<void(int, const QString&)>& onBatch) {
    WalkResult result;
    QByteArray encoded = platform::encodeFileName(root);
    while (encoded.size() > 1 && encoded.endsWith('/'))
        encoded.chop(1);
    walk(encoded, result, onBatch);
    // Reports the rest after the last full batch: 130 files give reports at 64, 128 and 130, while
    // 128 files give no second report at the end.
    if (onBatch && !result.files.empty() && result.files.size() % kReportEvery != 0)
        onBatch(static_cast<int>(result.files.size()), result.files.back().path);
    return result;
}

std::optional<FileStat> statRegularFile(const QString& path) {
    struct stat st {};
    if (lstat(platform::encodeFileName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return statOf(st);
}

bool isDirectory(const QString& path) {
    struct stat st {};
    return lstat(platform::encodeFileName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDirectoryOrLinkToOne(const QString& path) {
    struct stat st {};
    return stat(platform::encodeFileName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Climbs from path towards folder, testing each level: for "/m/a/b" in "/m" it looks at "/m/a/b"
// and "/m/a" but not at "/m". A part that does not exist counts as no link, and the climb goes on.
bool passesThroughLink(const QString& path, const QString& folder) {
    QByteArray part = platform::encodeFileName(path);
    const qsizetype top = platform::encodeFileName(folder).size();
    while (part.size() > top) {
        struct stat st {};
        if (lstat(part.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            return true;
        const qsizetype slash = part.lastIndexOf('/');
        if (slash < top)
            break;
        part.truncate(slash);
    }
    return false;
}

QStringList subfoldersOf(const QString& folder) {
    QStringList found;
    const QByteArray encoded = platform::encodeFileName(folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(encoded.constData()));
    if (!dir)
        return found;
    while (const dirent* entry = readdir(dir.get())) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir.get()), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            found.append(platform::decodeFileName(encoded + '/' + name));
    }
    return found;
}

bool liesWithin(const QString& path, const QString& folder) {
    if (folder.isEmpty() || path.size() <= folder.size() || !path.startsWith(folder))
        return false;
    // The character after the prefix must be a separator, unless folder already ends in one, as
    // "/" does.
    return folder.endsWith(QLatin1Char('/')) || path[folder.size()] == QLatin1Char('/');
}

bool liesWithinAny(const QString& path, const QSet<QString>& folders) {
    if (folders.isEmpty())
        return false;
    // Each separator of path ends one candidate folder with it ("/m/a/") and one
    // without it ("/m/a"); the candidate must leave something of path after it.
    for (qsizetype i = path.lastIndexOf(QLatin1Char('/')); i >= 0;
         i = i > 0 ? path.lastIndexOf(QLatin1Char('/'), i - 1) : -1) {
        // For "/m/a/x" the lookups are "/m/a", "/m/a/", "/m", "/m/" and "/". The test for i > 0
        // keeps the empty prefix out.
        if (i > 0 && folders.contains(path.left(i)))
            return true;
        if (i + 1 < path.size() && folders.contains(path.left(i + 1)))
            return true;
    }
    return false;
}

// Works on the text alone, so links are not resolved and the path need not exist.
QString normalizeLibraryPath(const QString& path) {
    QString cleaned = QDir::cleanPath(path);
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

}  // namespace lumora::scan
