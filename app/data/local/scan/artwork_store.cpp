/*
 * Finds a picture path for an audio file. An embedded picture wins and is stored in the cache
 * folder under a name made from its content; otherwise the audio file's folder is searched for a
 * cover image. The search result is remembered per folder in sideFiles_, so the tracks of an album
 * share one listing. prepare() has to succeed before embedded pictures can be written.
 */
#include "data/local/scan/artwork_store.h"

#include "core/platform/file_names.h"
#include "domain/identifiers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <memory>

namespace lumora::scan {

namespace {

struct SideFileDirCloser {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
};

}  // namespace

// mkpath() also succeeds when the folder is already there; QSaveFile would not create it.
bool ArtworkStore::prepare() const {
    return QDir().mkpath(cacheDir_);
}

std::optional<QString> ArtworkStore::artworkFor(const QString& audioPath, const RawTags& tags,
                                                QString* error) {
    if (tags.artwork && !tags.artwork->isEmpty()) {
        const bool png =
            tags.artworkMime.value_or(QString()).toLower().contains(QLatin1String("png"));
        // The same picture in twelve tracks hashes to one path, so it is written once. A missing
        // or unknown MIME type gets ".jpg".
        const QString path = cacheDir_ + QLatin1Char('/') + sha1Hex(*tags.artwork) +
                             (png ? QLatin1String(".png") : QLatin1String(".jpg"));
        if (!QFileInfo::exists(path)) {
            // Written under a temporary name and renamed, so an interrupted write never
            // leaves a partial picture that later scans would take as complete.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(*tags.artwork) != tags.artwork->size() || !file.commit()) {
                if (error)
                    *error = file.errorString();
                // A failed write ends the search: the folder's side files are not tried in its
                // place.
                return std::nullopt;
            }
        }
        return path;
    }
    const qsizetype slash = audioPath.lastIndexOf(QLatin1Char('/'));
    // "/music/a/x.flac" gives "/music/a"; a file directly under the root has its slash at 0 and
    // gives "/".
    return sideFile(slash > 0 ? audioPath.left(slash) : QStringLiteral("/"));
}

std::optional<QString> ArtworkStore::sideFile(const QString& folder) {
    // A stored empty optional counts as a hit, so a folder without a cover is not listed again.
    if (auto it = sideFiles_.constFind(folder); it != sideFiles_.cend())
        return *it;
    static const std::array<const char*, 9> preference{"cover.jpg",  "cover.jpeg",  "cover.png",
                                                       "folder.jpg", "folder.jpeg", "folder.png",
                                                       "front.jpg",  "front.jpeg",  "front.png"};
    // Listed by the folder's bytes, which need not be UTF-8. Only the candidates' names
    // are looked at closely: most entries are audio files, and they cost no status query.
    std::array<std::optional<QString>, preference.size()> found;
    // Directory order is arbitrary, so matches are put into slots by preference rank and picked
    // afterwards: "cover.png" wins over "front.jpg" whichever is listed first.
    const QByteArray encoded = platform::encodeFileName(folder);
    if (std::unique_ptr<DIR, SideFileDirCloser> dir(opendir(encoded.constData())); dir) {
        while (const dirent* entry = readdir(dir.get())) {
            // Lower-cased for the comparison alone, so "Cover.JPG" matches; the status query and
            // the resulting path use the real name.
            const QByteArray name = QByteArray(entry->d_name).toLower();
            const auto at = std::find_if(preference.cbegin(), preference.cend(),
                                         [&](const char* p) { return name == p; });
            if (at == preference.cend())
                continue;
            struct stat st {};
            if (fstatat(dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(st.st_mode))
                continue;  // a link is never a cover
            found[static_cast<std::size_t>(at - preference.cbegin())] =
                platform::decodeFileName(encoded + '/' + entry->d_name);
        }
    }
    std::optional<QString> chosen;
    for (const auto& candidate : found) {
        if (candidate) {
            chosen = candidate;
            break;
        }
    }
    // Also reached when the folder could not be opened, which is then remembered as having no
    // cover.
    sideFiles_.insert(folder, chosen);
    return chosen;
}

}  // namespace lumora::scan
