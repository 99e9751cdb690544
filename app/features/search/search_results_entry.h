#pragma once

#include "data/local/catalog_search_index.h"
#include "data/providers/data_entries.h"

namespace lumora {
class AppDatabase;
}

namespace lumora::search {

// searchResultsProvider: one catalogue search per query text (the catalogue's search,
// with the tracks as ids), shared by the views that read the same query and dropped with
// the last of them, so a query that comes back is searched again. A member whose readers
// are gone never takes its late answer.
class SearchResultsFamily final : public EntryFamily<AsyncEntry<SearchMatches>> {
public:
    explicit SearchResultsFamily(AppDatabase& database);
};

// The search on the database's worker: the query folded and split at blanks; no terms,
// no matches.
SearchMatches searchMatches(db::Connection& connection, const QString& query);

// Declares the search page's entries.
void declareSearchEntries(ServiceContainer& container);

}  // namespace lumora::search
