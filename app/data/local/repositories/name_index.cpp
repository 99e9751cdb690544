/*
 * Keeps the stored search text of tracks, albums and artists in step with their names and with the
 * alternative names and readings in name_overrides. A change made through mutate is written first
 * and the affected texts are then composed from what the tables hold, so the order of those two
 * steps matters. Albums and artists depend only on their own row and override, while a track's
 * text also contains the names of its artists, which is why an artist's change spreads to tracks.
 * applyAutoHanViet only writes the override and leaves the search texts as they were, so its
 * caller has to reindex.
 */
#include "data/local/repositories/name_index.h"

#include "data/local/db/table_ops.h"

#include "data/local/local_queries.h"
#include "domain/text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lumora {

using db::Connection;
using db::SqlValue;

namespace {

NameIndex::Row blankRow(NameEntityType type, const QString& id) {
    NameIndex::Row row;
    row.entityType = nameEntityTypeName(type);
    row.entityKey = id;
    return row;
}

// An empty text counts as no text, so clearing a name to an empty string can also lead store to
// delete the row.
bool carries(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

NameIndex::Row readRow(const SQLite::Statement& s) {
    NameIndex::Row row;
    row.entityType = db::columnText(s, 0);
    row.entityKey = db::columnText(s, 1);
    if (!s.getColumn(2).isNull())
        row.altName = db::columnText(s, 2);
    if (!s.getColumn(3).isNull())
        row.hanViet = db::columnText(s, 3);
    row.hanVietEdited = s.getColumn(4).getInt64() != 0;
    if (!s.getColumn(5).isNull())
        row.altUpdatedAt = s.getColumn(5).getInt64();
    if (!s.getColumn(6).isNull())
        row.hanVietUpdatedAt = s.getColumn(6).getInt64();
    return row;
}

// readRow reads these columns by position, so a change to the order here must be made there too.
// It ends without a WHERE so that callers can append their own or read the whole table.
constexpr const char* kColumns =
    "SELECT entity_type, entity_key, alt_name, han_viet, "
    "han_viet_edited, alt_updated_at, han_viet_updated_at "
    "FROM name_overrides";

// An edited flag keeps the row alive even with both texts gone: it records that the user cleared
// the reading, and applyAutoHanViet would fill it in again if the row were deleted. Timestamps
// alone do not keep a row.
void store(Connection& c, const NameIndex::Row& row) {
    if (!carries(row.altName) && !carries(row.hanViet) && !row.hanVietEdited) {
        db::deleteRows<db::NameOverridesTable>(c, "entity_type = ? AND entity_key = ?",
                                               {row.entityType, row.entityKey});
        return;
    }
    auto stored = db::NameOverridesCompanion::insert(row.entityType, row.entityKey);
    stored.altName = row.altName;
    stored.hanViet = row.hanViet;
    stored.hanVietEdited = row.hanVietEdited;
    stored.altUpdatedAt = row.altUpdatedAt;
    stored.hanVietUpdatedAt = row.hanVietUpdatedAt;
    db::upsertRow<db::NameOverridesTable>(c, stored);
}

QHash<QString, NameIndex::Row> overridesOf(Connection& c, NameEntityType type) {
    QHash<QString, NameIndex::Row> out;
    c.query(std::string(kColumns) + " WHERE entity_type = ?", {nameEntityTypeName(type)},
            [&](const SQLite::Statement& s) {
                NameIndex::Row row = readRow(s);
                out.insert(row.entityKey, std::move(row));
            });
    return out;
}

// Both separators are added even when there is no override, so a missing row and a row without
// texts give the same result and writeChanged sees no difference between them.
QString compose(const QString& name, const NameIndex::Row* row) {
    QString text = name;
    text += QLatin1Char(' ') + (row ? row->altName.value_or(QString()) : QString());
    text += QLatin1Char(' ') + (row ? row->hanViet.value_or(QString()) : QString());
    return foldForSearch(text);
}

struct NamedRow {
    QString id;
    QString name;
    QString searchText;
};

// id, name and search text of the rows of table, 500 ids a statement (all without ids).
std::vector<NamedRow> byIds(Connection& c, const std::string& table, const std::string& name,
                            const std::optional<QStringList>& ids) {
    std::vector<NamedRow> rows;
    const std::string head = "SELECT id, " + name + ", search_text FROM " + table;
    auto collect = [&](const SQLite::Statement& s) {
        rows.push_back({db::columnText(s, 0), db::columnText(s, 1), db::columnText(s, 2)});
    };
    // An absent list means the whole table, but an empty one means no rows: it falls through to
    // the loop below, which then runs no statement.
    if (!ids) {
        c.query(head, {}, collect);
        return rows;
    }
    // IN already ignores a repeat within one statement, but an id repeated in two chunks would be
    // read, and its text composed, twice.
    QStringList unique;
    QSet<QString> seen;
    for (const QString& id : *ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.push_back(id);
        }
    }
    for (qsizetype from = 0; from < unique.size(); from += LocalQueries::kIdChunk) {
        std::string placeholders;
        std::vector<SqlValue> params;
        for (const QString& id : unique.mid(from, LocalQueries::kIdChunk)) {
            placeholders += placeholders.empty() ? "?" : ", ?";
            params.emplace_back(id);
        }
        c.query(head + " WHERE id IN (" + placeholders + ")", params, collect);
    }
    return rows;
}

// The rows were collected in full beforehand, so the updates do not run while a SELECT over the
// same table is still being stepped. Skipping equal texts makes a full reindex cheap when little
// has changed.
template <class Table>
void writeChanged(Connection& c, const std::vector<NamedRow>& rows,
                  const std::function<QString(const NamedRow&)>& composeRow) {
    typename Table::Companion change;
    for (const NamedRow& row : rows) {
        QString text = composeRow(row);
        if (text != row.searchText) {
            change.searchText = std::move(text);
            db::updateRows<Table>(c, change, "id = ?", {row.id});
        }
    }
}

// Covers the tables whose search text depends on nothing but the row's own name and override. The
// column name is joined into the SQL as it is, so it must be a fixed name from the code. The
// overrides of the whole type are loaded even for a single id.
template <class Table>
void reindexNamed(Connection& c, NameEntityType type, const std::string& nameColumn,
                  const std::optional<QStringList>& ids) {
    const auto overrides = overridesOf(c, type);
    const std::string table(Table::name);
    writeChanged<Table>(c, byIds(c, table, nameColumn, ids), [&](const NamedRow& row) {
        auto it = overrides.find(row.id);
        return compose(row.name, it == overrides.end() ? nullptr : &*it);
    });
}

}  // namespace

std::optional<NameIndex::Row> NameIndex::row(Connection& c, NameEntityType type,
                                             const QString& id) {
    std::optional<Row> found;
    c.query(std::string(kColumns) + " WHERE entity_type = ? AND entity_key = ?",
            {nameEntityTypeName(type), id},
            [&](const SQLite::Statement& s) { found = readRow(s); });
    return found;
}

// An entity without an override starts from a blank row, so the change need not care whether one
// was stored. The change must leave entityType and entityKey alone: store writes under the row's
// own key, while the reindex uses the type and id passed in.
void NameIndex::mutate(Connection& c, NameEntityType type, const QString& id,
                       const Change& change) {
    c.transaction([&] {
        Row current = row(c, type, id).value_or(blankRow(type, id));
        change(current);
        store(c, current);
        reindexForOverride(c, type, id);
    });
}

void NameIndex::reindexForOverride(Connection& c, NameEntityType type, const QString& id) {
    switch (type) {
        case NameEntityType::album:
            reindexAlbums(c, QStringList{id});
            return;
        case NameEntityType::artist: {
            reindexArtists(c, QStringList{id});
            QStringList tracks;
            c.query("SELECT track_id FROM track_artists WHERE artist_id = ?", {id},
                    [&](const SQLite::Statement& s) { tracks.push_back(db::columnText(s, 0)); });
            // For an artist without tracks this is an empty list, not an absent one, so nothing is
            // reindexed instead of the whole table.
            reindexTracks(c, tracks);
            return;
        }
        case NameEntityType::track:
            reindexTracks(c, QStringList{id});
            return;
    }
}

void NameIndex::reindexArtists(Connection& c, const std::optional<QStringList>& ids) {
    reindexNamed<db::ArtistsTable>(c, NameEntityType::artist, "name", ids);
}

void NameIndex::reindexAlbums(Connection& c, const std::optional<QStringList>& ids) {
    reindexNamed<db::AlbumsTable>(c, NameEntityType::album, "title", ids);
}

// Composes a track's text from its own title and override followed by those of its artists. Artist
// names and overrides are loaded whole, even for one track, so that composing needs no query per
// artist.
void NameIndex::reindexTracks(Connection& c, const std::optional<QStringList>& ids) {
    const auto trackOverrides = overridesOf(c, NameEntityType::track);
    const auto artistOverrides = overridesOf(c, NameEntityType::artist);
    QHash<QString, QString> artistNames;
    c.query("SELECT id, name FROM artists", {}, [&](const SQLite::Statement& s) {
        artistNames.insert(db::columnText(s, 0), db::columnText(s, 1));
    });
    const std::vector<NamedRow> tracks = byIds(c, "tracks", "title", ids);
    QHash<QString, QStringList> artistsOf;
    // Chunks run over the tracks found, not the ids asked for. Each track falls into a single
    // chunk, so its artists all come from one statement and keep their position order, even though
    // rows of different tracks are interleaved. With 1200 tracks and chunks of 500 the last one
    // covers 1000 to 1199.
    for (std::size_t from = 0; from < tracks.size();
         from += static_cast<std::size_t>(LocalQueries::kIdChunk)) {
        const std::size_t to =
            std::min(tracks.size(), from + static_cast<std::size_t>(LocalQueries::kIdChunk));
        std::string placeholders;
        std::vector<SqlValue> params;
        for (std::size_t i = from; i < to; ++i) {
            placeholders += placeholders.empty() ? "?" : ", ?";
            params.emplace_back(tracks[i].id);
        }
        c.query("SELECT track_id, artist_id FROM track_artists WHERE track_id IN (" + placeholders +
                    ") ORDER BY position ASC",
                params, [&](const SQLite::Statement& s) {
                    artistsOf[db::columnText(s, 0)].push_back(db::columnText(s, 1));
                });
    }
    writeChanged<db::TracksTable>(c, tracks, [&](const NamedRow& row) {
        auto own = trackOverrides.find(row.id);
        QString text = compose(row.name, own == trackOverrides.end() ? nullptr : &*own);
        // Each part is folded on its own and then joined with a space. A track without artists
        // keeps just its own part, and an artist id with no row in artists adds an empty name plus
        // its override, if it has one.
        for (const QString& artist : artistsOf.value(row.id)) {
            auto o = artistOverrides.find(artist);
            text += QLatin1Char(' ') +
                    compose(artistNames.value(artist), o == artistOverrides.end() ? nullptr : &*o);
        }
        return text;
    });
}

bool NameIndex::applyAutoHanViet(Connection& c, NameEntityType type, const QString& id,
                                 const std::optional<QString>& reading, std::int64_t nowMs) {
    // Nothing is written when the user has edited the reading, when there is neither a row nor a
    // reading, or when the reading is the same. An absent reading for an existing row is a real
    // change: it clears the old reading, and store deletes the row if no alternative name is left.
    const std::optional<Row> existing = row(c, type, id);
    if ((existing && existing->hanVietEdited) || (!existing && !reading) ||
        (existing && existing->hanViet == reading))
        return false;
    Row next = existing.value_or(blankRow(type, id));
    next.hanViet = reading;
    // Only the reading's time moves; altUpdatedAt keeps the value it had for the alternative name.
    next.hanVietUpdatedAt = nowMs;
    store(c, next);
    return true;
}

NameOverride NameIndex::overrideFromRow(const Row& row) {
    NameOverride o;
    // A type name that is not recognised is treated as a track instead of failing the read.
    o.entityType = nameEntityTypeFromName(row.entityType).value_or(NameEntityType::track);
    o.entityKey = row.entityKey;
    o.altName = row.altName;
    o.hanViet = row.hanViet;
    o.hanVietEdited = row.hanVietEdited;
    // The later of the two times wins and a missing one counts as 0: 100 and absent give 100, and
    // with both absent dt receives 0.
    o.updatedAt =
        LocalQueries::dt(std::max(row.altUpdatedAt.value_or(0), row.hanVietUpdatedAt.value_or(0)));
    return o;
}

NameOverrideMap NameIndex::loadOverrides(Connection& c) {
    NameOverrideMap map;
    c.query(kColumns, {}, [&](const SQLite::Statement& s) {
        NameOverride o = overrideFromRow(readRow(s));
        // The key pairs the id with the type, so a track and an album with the same id keep
        // separate entries.
        map.insert(NameKey{o.entityKey, o.entityType}, std::move(o));
    });
    return map;
}

}  // namespace lumora
