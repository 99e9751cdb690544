#pragma once

#include "data/local/db/connection.h"
#include "domain/search_results.h"

#include <QStringList>

#include <vector>

namespace lumora {

// The searched records of the catalogue with their folded search texts, kept with the
// connection so that typing in the search box neither scans nor maps every row of the
// library for each keystroke. Each kind is read again, whole, when one of the tables it
// comes from may have changed since it was read (a write on this connection, a change
// SQLite cannot attribute, a commit by another connection); a search then only tests
// the texts and copies the implicitly shared records that match.
class CatalogSearchIndex {
public:
    // The records whose search text holds every term (a plain, case-sensitive substring
    // test on texts that are already folded), each kind in rowid order: the same lists
    // as matching the terms with instr in SQL and mapping the matched rows.
    SearchResults search(db::Connection& connection, const QStringList& terms);

    // The index kept with connection.
    static CatalogSearchIndex& of(db::Connection& connection) {
        return connection.derived<CatalogSearchIndex>();
    }

private:
    template <class Record>
    struct Section {
        db::Connection::ChangeStamp stamp;
        bool loaded = false;
        std::vector<QString> texts;  // folded, parallel to records
        QList<Record> records;       // rowid order
    };

    void refresh(db::Connection& connection);

    Section<Track> tracks_;
    Section<Album> albums_;
    Section<Artist> artists_;
    Section<Playlist> playlists_;
};

}  // namespace lumora
