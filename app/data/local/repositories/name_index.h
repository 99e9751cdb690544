#pragma once

#include "data/local/db/connection.h"
#include "domain/display_name.h"
#include "domain/repositories.h"

#include <functional>
#include <optional>

namespace lumora {

// Owns the name override rows and the search texts of tracks, albums and artists: every
// override change goes through it and composes again the texts it affects. Works inside a
// database job on the worker's connection.
class NameIndex {
public:
    struct Row {
        QString entityType;
        QString entityKey;
        std::optional<QString> altName;
        std::optional<QString> hanViet;
        bool hanVietEdited = false;
        std::optional<std::int64_t> altUpdatedAt;
        std::optional<std::int64_t> hanVietUpdatedAt;
    };
    using Change = std::function<void(Row&)>;

    // Writes the changed row (or deletes it once it carries nothing) and composes the
    // affected search texts, all in one transaction.
    static void mutate(db::Connection& c, NameEntityType type, const QString& id,
                       const Change& change);
    static void reindexForOverride(db::Connection& c, NameEntityType type, const QString& id);
    // Every row when ids is absent. Only texts that changed are written.
    static void reindexArtists(db::Connection& c, const std::optional<QStringList>& ids = {});
    static void reindexAlbums(db::Connection& c, const std::optional<QStringList>& ids = {});
    static void reindexTracks(db::Connection& c, const std::optional<QStringList>& ids = {});
    // Stores an automatic reading unless the user owns the reading or it is unchanged.
    // Whether it wrote or deleted. Opens no transaction.
    static bool applyAutoHanViet(db::Connection& c, NameEntityType type, const QString& id,
                                 const std::optional<QString>& reading, std::int64_t nowMs);
    static NameOverrideMap loadOverrides(db::Connection& c);
    static NameOverride overrideFromRow(const Row& row);
    static std::optional<Row> row(db::Connection& c, NameEntityType type, const QString& id);
};

}  // namespace lumora
