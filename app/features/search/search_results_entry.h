#pragma once

#include "data/local/catalog_search_index.h"
#include "data/providers/data_entries.h"

#include <memory>

namespace lumora {
class AppDatabase;
class SerialWorker;
}  // namespace lumora

namespace lumora::search {

// searchResultsProvider: one catalogue search per query text (the catalogue's search,
// with the tracks as ids), shared by the views that read the same query and dropped with
// the last of them, so a query that comes back is searched again. A member whose readers
// are gone never takes its late answer.
//
// A query is answered at once, on a search thread, from the last complete state of the
// index, even while a scan's writes keep the database thread busy updating it; the same
// query also goes to the database thread, behind the writes posted before it, and when
// the index has moved on by then and its matches differ, they replace the first answer.
// Before the index has been read once, the database thread's answer is the only one.
class SearchResultsFamily final : public EntryFamily<AsyncEntry<SearchMatches>> {
public:
    explicit SearchResultsFamily(AppDatabase& database);
    ~SearchResultsFamily();

private:
    struct Shared;
    void start(const QString& query, QObject* receiver, Reply<SearchMatches> done);
    SerialWorker& worker();

    AppDatabase& database_;
    // UI thread; shared with the answers on their way back.
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SerialWorker> worker_;
};

// The search on the database's worker: the query folded and split at blanks; no terms,
// no matches.
SearchMatches searchMatches(db::Connection& connection, const QString& query);

// Declares the search page's entries.
void declareSearchEntries(ServiceContainer& container);

}  // namespace lumora::search
