#include "data/local/scan/artwork_store.h"

#include "domain/identifiers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace lumora::scan {

bool ArtworkStore::prepare() const {
    return QDir().mkpath(cacheDir_);
}

std::optional<QString> ArtworkStore::artworkFor(const QString& audioPath, const RawTags& tags,
                                                QString* error) {
    if (tags.artwork && !tags.artwork->isEmpty()) {
        const bool png =
            tags.artworkMime.value_or(QString()).toLower().contains(QLatin1String("png"));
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
                return std::nullopt;
            }
        }
        return path;
    }
    return sideFile(QFileInfo(audioPath).path());
}

std::optional<QString> ArtworkStore::sideFile(const QString& folder) {
    if (auto it = sideFiles_.constFind(folder); it != sideFiles_.cend())
        return *it;
    static const std::array<const char*, 9> preference{"cover.jpg",  "cover.jpeg",  "cover.png",
                                                       "folder.jpg", "folder.jpeg", "folder.png",
                                                       "front.jpg",  "front.jpeg",  "front.png"};
    // Only the candidates' names are looked at closely: most entries are audio files,
    // and the listing's own file types spare a status query for each of them.
    QHash<QString, QString> byName;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName().toLower();
        const bool candidate = std::any_of(preference.cbegin(), preference.cend(),
                                           [&](const char* p) { return name == QLatin1String(p); });
        if (!candidate)
            continue;
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink() || !entry.isFile())
            continue;
        byName.insert(name, entry.filePath());
    }
    std::optional<QString> chosen;
    for (const char* name : preference) {
        if (auto it = byName.constFind(QLatin1String(name)); it != byName.cend()) {
            chosen = *it;
            break;
        }
    }
    sideFiles_.insert(folder, chosen);
    return chosen;
}

}  // namespace lumora::scan
