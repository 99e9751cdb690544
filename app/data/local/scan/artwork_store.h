#pragma once

#include "data/local/scan/raw_tags.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lumora::scan {

// Artwork for the tracks of one scan job: embedded pictures written once into the cache
// folder under their SHA-1, else a cover side file beside the audio file (each folder
// listed once per job).
class ArtworkStore {
public:
    explicit ArtworkStore(QString cacheDir) : cacheDir_(std::move(cacheDir)) {}

    // Creates the cache folder; false when it cannot.
    bool prepare() const;
    // The artwork path for a file read in full, or none. A cache file that cannot be
    // written is reported through *error and gives none.
    std::optional<QString> artworkFor(const QString& audioPath, const RawTags& tags,
                                      QString* error = nullptr);

private:
    std::optional<QString> sideFile(const QString& folder);

    QString cacheDir_;
    QHash<QString, std::optional<QString>> sideFiles_;
};

}  // namespace lumora::scan
