#include "data/local/scan/artwork_store.h"

#include "domain/identifiers.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    QHash<QString, QString> byName;
    const auto entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        byName.insert(entry.fileName().toLower(), entry.filePath());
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
