#pragma once

#include "data/local/db/columns.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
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

    // Runs a statement that returns no rows; announces touched tables. Returns the
    // number of rows changed.
    int execute(const std::string& sql, const std::vector<SqlValue>& params = {},
                const TableSet& touched = {});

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

    // Records that the current job wrote table, so its watchers run again.
    void announce(std::string_view table);
    TableSet takeAnnounced();

    std::int64_t lastInsertRowid() const noexcept;
    int userVersion();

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

    void begin();
    void commit();
    void rollback() noexcept;
    static void bind(SQLite::Statement& statement, const std::vector<SqlValue>& params);

    std::unique_ptr<SQLite::Database> database_;
    std::unordered_map<std::string, Cached> cache_;
    TableSet announced_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> derived_;
    // Row changes per table as SQLite reported them, and their total.
    std::unordered_map<std::string, std::int64_t> tableWrites_;
    std::int64_t reportedWrites_ = 0;
    static void onRowChange(void* self, int op, const char* database, const char* table,
                            long long rowid);  // NOLINT(google-runtime-int): sqlite3_int64
    int transactionDepth_ = 0;
    std::function<void(const std::string&)> trace_;
};

// Text of a column as a QString (UTF-8 in the file).
QString columnText(const SQLite::Statement& statement, int index);
QByteArray columnBlob(const SQLite::Statement& statement, int index);

}  // namespace lumora::db
