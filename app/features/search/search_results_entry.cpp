#include "features/search/search_results_entry.h"

#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/local_catalog_repository.h"

namespace lumora::search {

SearchMatches searchMatches(db::Connection& connection, const QString& query) {
    const QStringList terms = LocalCatalogRepository::searchTerms(query);
    if (terms.isEmpty())
        return {};
    // The terms never reach SQL: they are matched as plain substrings of folded texts.
    return CatalogSearchIndex::of(connection).matches(connection, terms);
}

SearchResultsFamily::SearchResultsFamily(AppDatabase& database)
    : EntryFamily(QStringLiteral("searchResultsProvider"), [&database](const QString& query) {
          return std::make_shared<AsyncEntry<SearchMatches>>(
              [&database, query](QObject* receiver, Reply<SearchMatches> done) {
                  database.run(
                      [query](db::Connection& c) { return searchMatches(c, query); }, receiver,
                      std::move(done));
              });
      }) {}

void declareSearchEntries(ServiceContainer& container) {
    container.declare<SearchResultsFamily>([](ServiceContainer& c) {
        return std::make_unique<SearchResultsFamily>(c.get<AppDatabase>());
    });
}

}  // namespace lumora::search
