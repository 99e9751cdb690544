/*
 * Stores alternative names and Han-Viet readings by changing rows through NameIndex::mutate inside
 * queued jobs. Input is trimmed first, and blank text is stored as absent. The hanVietEdited flag
 * separates readings that were set or confirmed from those generated by resetHanViet. Timestamps
 * are taken when a method is called, not when its job runs.
 */
#include "data/local/repositories/local_name_override_repository.h"

#include "data/local/repositories/name_index.h"

namespace lumora {

using db::Connection;

namespace {

// Gives one form for "no text": a missing value, an empty string and a string of spaces all come
// back absent.
std::optional<QString> trimmedOrNone(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// Looks up the library's own title or name rather than an override; absent when the id is unknown
// for this type.
std::optional<QString> originalName(Connection& c, NameEntityType type, const QString& id) {
    std::string sql;
    switch (type) {
        case NameEntityType::track:
            sql = "SELECT title FROM tracks WHERE id = ?";
            break;
        case NameEntityType::album:
            sql = "SELECT title FROM albums WHERE id = ?";
            break;
        case NameEntityType::artist:
            sql = "SELECT name FROM artists WHERE id = ?";
            break;
    }
    std::optional<QString> name;
    c.query(sql, {id}, [&](const SQLite::Statement& s) { name = db::columnText(s, 0); });
    return name;
}

}  // namespace

void LocalNameOverrideRepository::saveAltName(NameEntityType type, const QString& id,
                                              const std::optional<QString>& name, QObject* receiver,
                                              Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    // Passing a blank name therefore clears the alternative name, while its update time still
    // moves.
    const std::optional<QString> alt = trimmedOrNone(name);
    queries_.run(
        [type, id, alt, now](Connection& c) {
            NameIndex::mutate(c, type, id, [&](NameIndex::Row& row) {
                row.altName = alt;
                row.altUpdatedAt = now;
            });
        },
        receiver, std::move(done));
}

void LocalNameOverrideRepository::setHanViet(NameEntityType type, const QString& id,
                                             const QString& reading, QObject* receiver,
                                             Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    const std::optional<QString> text = trimmedOrNone(reading);
    queries_.run(
        [type, id, text, now](Connection& c) {
            NameIndex::mutate(c, type, id, [&](NameIndex::Row& row) {
                row.hanViet = text;
                // The flag is set even when the text is blank, so an emptied reading also counts
                // as edited.
                row.hanVietEdited = true;
                row.hanVietUpdatedAt = now;
            });
        },
        receiver, std::move(done));
}

void LocalNameOverrideRepository::confirmHanViet(NameEntityType type, const QString& id,
                                                 QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [type, id, now](Connection& c) {
            const auto current = NameIndex::row(c, type, id);
            // There must be a reading to confirm. With no row or a blank reading nothing is
            // written, and neither the flag nor the time changes.
            if (!current || !trimmedOrNone(current->hanViet))
                return;
            // The reading itself stays; only its standing as edited and the time change.
            NameIndex::mutate(c, type, id, [&](NameIndex::Row& row) {
                row.hanVietEdited = true;
                row.hanVietUpdatedAt = now;
            });
        },
        receiver, std::move(done));
}

void LocalNameOverrideRepository::resetHanViet(NameEntityType type, const QString& id,
                                               QObject* receiver, Reply<void> done) {
    const std::int64_t now = queries_.nowMs();
    queries_.run(
        [type, id, now, loader = loader_](Connection& c) {
            const std::optional<QString> name = originalName(c, type, id);
            const std::optional<Reading> reading = loader ? loader() : std::nullopt;
            // Both a missing loader and a failed load end here, before the row is changed, so the
            // existing reading survives. Storing an absent value instead would erase it.
            if (!reading)
                throw db::DatabaseError("the Han-Viet reading table cannot be loaded");
            // An unknown entity, or a name that yields no reading, clears the stored reading. The
            // type goes along because artists and titles are read differently.
            const std::optional<QString> value =
                name ? (*reading)(*name, type) : std::optional<QString>();
            NameIndex::mutate(c, type, id, [&](NameIndex::Row& row) {
                row.hanViet = value;
                // The generated value is no longer marked as edited, which undoes what setHanViet
                // and confirmHanViet set.
                row.hanVietEdited = false;
                row.hanVietUpdatedAt = now;
            });
        },
        receiver, std::move(done));
}

Subscription LocalNameOverrideRepository::watchNameOverrides(QObject* receiver,
                                                             StreamSink<NameOverrideMap> sink) {
    // One table is enough here because the map is loaded from the overrides, not from the titles.
    return queries_.watch<NameOverrideMap>(
        {"name_overrides"}, [](Connection& c) { return NameIndex::loadOverrides(c); }, receiver,
        std::move(sink));
}

}  // namespace lumora
