#pragma once

#include "data/local/db/columns.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lumora::db {

// Thrown on the database worker and turned into an Error where a job ends.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TableSet = std::set<std::string, std::less<>>;

// The one SQLite connection of the library database. Lives on the database worker and
// is only used there. Statements are prepared once and kept for reuse; every value
// reaches SQL as a bound parameter.
class Connection {
public:
    explicit Connection(std::unique_ptr<SQLite::Database> database);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A prepared statement lent from the cache; reset and cleared when returned.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        ~Lease();
        SQLite::Statement& operator*() const noexcept { return *statement_; }
        SQLite::Statement* operator->() const noexcept { return statement_; }

    private:
        friend class Connection;
        Lease(SQLite::Statement* statement, bool* busy, std::unique_ptr<SQLite::Statement> owned);
        SQLite::Statement* statement_;
        bool* busy_;
        std::unique_ptr<SQLite::Statement> owned_;
    };

    // The statement for sql with params bound (1-based, in order).
    Lease prepare(const std::string& sql, const std::vector<SqlValue>& params = {});

    // Runs a statement that returns no rows. Returns the number of rows changed.
    int execute(const std::string& sql, const std::vector<SqlValue>& params = {});

    // Runs a query and calls onRow(statement) for each result row.
    template <class F>
    void query(const std::string& sql, const std::vector<SqlValue>& params, F&& onRow) {
        Lease statement = prepare(sql, params);
        while (statement->executeStep())
            onRow(*statement);
    }

    // Runs f inside a transaction: committed when f returns, rolled back when it throws
    // (the exception goes on). Nested calls join the outer transaction.
    template <class F>
    auto transaction(F&& f) -> decltype(f()) {
        if (transactionDepth_ > 0) {
            ++transactionDepth_;
            struct Leave {
                int& depth;
                ~Leave() { --depth; }
            } leave{transactionDepth_};
            return f();
        }
        begin();
        return committed(std::forward<F>(f));
    }

    // Runs f in a read transaction (BEGIN DEFERRED), so that its queries see one state of
    // the file; a transaction f asks for joins it. For a read-only connection.
    template <class F>
    auto readTransaction(F&& f) -> decltype(f()) {
        beginRead();
        return committed(std::forward<F>(f));
    }

    // The tables written since the last call, as SQLite reported their rows (writes
    // rolled back included). unattributed: a change SQLite reported with no table (a
    // whole-table delete), which may have been to any of them.
    struct Writes {
        TableSet tables;
        bool unattributed = false;
        bool any() const noexcept { return unattributed || !tables.empty(); }
    };
    Writes takeWrites();

    std::int64_t lastInsertRowid() const noexcept;
    int userVersion();
    // Frees the pages this connection's cache keeps and no statement uses.
    void releaseCachedPages() noexcept;

    // Changes whenever a row of one of tables may have changed since it was last
    // read: a write on this connection (even one rolled back), a change SQLite cannot
    // attribute to a table (a whole-table delete), or a commit by another connection.
    struct ChangeStamp {
        std::vector<std::int64_t> tableWrites;
        std::int64_t unattributed = -1;
        std::int64_t otherCommits = -1;
        friend bool operator==(const ChangeStamp&, const ChangeStamp&) = default;
    };
    ChangeStamp changeStamp(const std::vector<std::string>& tables);

    // The rowids SQLite reported for the writes to table after the first `since` of them
    // (since: that table's count in an earlier ChangeStamp), in report order and possibly
    // repeated; nullopt once the oldest of them are no longer kept. Rows SQLite does not
    // report are not among them: those deleted to resolve a REPLACE conflict, and the
    // rowid a row had before an UPDATE changed it. Valid until the next write.
    std::optional<std::span<const std::int64_t>> changedRowids(std::string_view table,
                                                               std::int64_t since) const;
    // Keeps every rowid of table written after the first `since` of its writes, however
    // many more follow, and lets go of those before: for derived data that brings itself
    // up to date from the rows written, whatever their number, and says after each
    // refresh how far it has read.
    void holdChangedRowids(std::string_view table, std::int64_t since);

    // Data derived from the file that lives with the connection (one T per connection);
    // its owner checks changeStamp() before trusting it.
    template <class T>
    T& derived() {
        auto& slot = derived_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Observes every statement run (tests count the queries behind an operation).
    void setTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    SQLite::Database& database() noexcept { return *database_; }

private:
    struct Cached {
        std::unique_ptr<SQLite::Statement> statement;
        bool busy = false;
    };

    // Runs f inside the transaction just begun: commits after it, rolls back if it throws.
    template <class F>
    auto committed(F&& f) -> decltype(f()) {
        try {
            if constexpr (std::is_void_v<decltype(f())>) {
                f();
                commit();
            } else {
                auto result = f();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    void begin();
    void beginRead();
    void commit();
    void rollback() noexcept;
    static void bind(SQLite::Statement& statement, const std::vector<SqlValue>& params);

    std::unique_ptr<SQLite::Database> database_;
    std::unordered_map<std::string, Cached> cache_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> derived_;
    // The row changes of one table as SQLite reported them: their count and the rowids
    // of the latest of them.
    struct TableWrites {
        std::int64_t count = 0;
        std::int64_t firstKept = 0;  // the count before rowids.front() was reported
        std::vector<std::int64_t> rowids;
        bool pending = false;  // written since the last takeWrites()
        std::int64_t heldFrom = -1;  // the count from which every rowid is kept; -1: none
    };
    // Rowids kept per table: enough for a partial refresh of derived data, which reads
    // everything again after more changes than this anyway.
    static constexpr std::size_t kKeptRowids = 8192;
    std::unordered_map<std::string, TableWrites> tableWrites_;
    std::int64_t reportedWrites_ = 0;
    std::int64_t unattributedTaken_ = 0;  // unattributed changes at the last takeWrites()
    std::int64_t unattributedChanges() const noexcept;
    static void onRowChange(void* self, int op, const char* database, const char* table,
                            long long rowid);  // NOLINT(google-runtime-int): sqlite3_int64
    int transactionDepth_ = 0;
    std::function<void(const std::string&)> trace_;
};

// Text of a column as a QString (UTF-8 in the file).
QString columnText(const SQLite::Statement& statement, int index);
QByteArray columnBlob(const SQLite::Statement& statement, int index);

}  // namespace lumora::db
