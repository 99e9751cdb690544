#include "features/search/search_results_entry.h"

#include "core/app_logger.h"
#include "core/serial_worker.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/local_catalog_repository.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace lumora::search {

namespace {

// Matches of one state of the index.
struct Answer {
    std::uint64_t generation = 0;
    SearchMatches matches;
    // The database thread's answer when the index had not moved on from the state the
    // first answer was to come from.
    bool unchanged = false;
    std::shared_ptr<CatalogSearchBoard> board;
};

// What one query's member was given so far (UI thread): a later state replaces an
// earlier one only when its matches differ, so a renewal that changes nothing does not
// rebuild the rows.
class Answers {
public:
    explicit Answers(Reply<SearchMatches> done) : done_(std::move(done)) {}

    void take(Result<Answer> result) {
        if (!result.ok()) {
            if (taken_) {
                // The query keeps the answer it has; the failure is not lost.
                appLogger().warning(QStringLiteral("Search failed"), result.error().message);
                return;
            }
            taken_ = true;
            done_(result.error());
            return;
        }
        Answer& answer = result.value();
        if (answer.unchanged || (generation_ && *generation_ >= answer.generation))
            return;
        const bool same = generation_ && answer.matches == matches_;
        generation_ = answer.generation;
        if (same)
            return;
        taken_ = true;
        matches_ = answer.matches;
        done_(std::move(answer.matches));
    }

private:
    Reply<SearchMatches> done_;
    bool taken_ = false;
    std::optional<std::uint64_t> generation_;
    SearchMatches matches_;
};

}  // namespace

struct SearchResultsFamily::Shared {
    // Learnt from the database thread's first answer.
    std::shared_ptr<CatalogSearchBoard> board;
};

SearchMatches searchMatches(db::Connection& connection, const QString& query) {
    const QStringList terms = LocalCatalogRepository::searchTerms(query);
    if (terms.isEmpty())
        return {};
    // The terms never reach SQL: they are matched as plain substrings of folded texts.
    return CatalogSearchIndex::of(connection).matches(connection, terms);
}

SearchResultsFamily::SearchResultsFamily(AppDatabase& database)
    : EntryFamily(QStringLiteral("searchResultsProvider"),
                  [this](const QString& query) {
                      return std::make_shared<AsyncEntry<SearchMatches>>(
                          [this, query](QObject* receiver, Reply<SearchMatches> done) {
                              start(query, receiver, std::move(done));
                          });
                  }),
      database_(database),
      shared_(std::make_shared<Shared>()) {}

SearchResultsFamily::~SearchResultsFamily() = default;

SerialWorker& SearchResultsFamily::worker() {
    if (!worker_)
        worker_ = std::make_unique<SerialWorker>(QStringLiteral("lumora-search"));
    return *worker_;
}

void SearchResultsFamily::start(const QString& query, QObject* receiver,
                                Reply<SearchMatches> done) {
    // The terms never reach SQL: they are matched as plain substrings of folded texts.
    const QStringList terms = LocalCatalogRepository::searchTerms(query);
    if (terms.isEmpty()) {
        lumora::detail::deliver(QPointer<QObject>(receiver), std::move(done),
                                Result<SearchMatches>(SearchMatches{}));
        return;
    }
    auto answers = std::make_shared<Answers>(std::move(done));
    std::optional<std::uint64_t> known;
    if (const std::shared_ptr<CatalogSearchBoard> board = shared_->board;
        board && board->generation() != 0) {
        known = board->generation();
        worker().run(
            [board, terms]() {
                const std::shared_ptr<const CatalogSearchSnapshot> snapshot = board->latest();
                return Answer{snapshot->generation, snapshot->matches(terms), false, nullptr};
            },
            receiver, [answers](Result<Answer> result) { answers->take(std::move(result)); });
    }
    database_.run(
        [terms, known](db::Connection& c) {
            CatalogSearchIndex& index = CatalogSearchIndex::of(c);
            const std::shared_ptr<const CatalogSearchSnapshot> snapshot = index.current(c);
            Answer answer{snapshot->generation, {}, false, index.board()};
            if (known && *known == snapshot->generation)
                answer.unchanged = true;
            else
                answer.matches = snapshot->matches(terms);
            return answer;
        },
        receiver,
        [answers, shared = shared_](Result<Answer> result) {
            if (result.ok())
                shared->board = result.value().board;
            answers->take(std::move(result));
        });
}

void declareSearchEntries(ServiceContainer& container) {
    container.declare<SearchResultsFamily>([](ServiceContainer& c) {
        return std::make_unique<SearchResultsFamily>(c.get<AppDatabase>());
    });
}

}  // namespace lumora::search
