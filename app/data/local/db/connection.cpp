/*
 * Runs SQL through a cache of prepared statements and records the row changes SQLite reports.
 * prepare() finds or compiles a statement, binds the values and lends it as a Lease, whose
 * destructor readies it for the next use. While a statement is stepped, SQLite calls
 * onRowChange(), which fills tableWrites_; takeWrites(), changeStamp(), changedRowids() and
 * holdChangedRowids() work from that record. Its counts only grow, even across a rollback, so an
 * earlier count serves as a position to read on from.
 */
#include "data/local/db/connection.h"

#include "core/platform/file_names.h"

#include <sqlite3.h>

#include <algorithm>

namespace lumora::db {

Connection::Connection(std::unique_ptr<SQLite::Database> database)
    : database_(std::move(database)) {
    // onRowChange takes the rowid as long long, so its signature fits the hook only while the two
    // types are the same.
    static_assert(std::is_same_v<sqlite3_int64, long long>);
    sqlite3_update_hook(database_->getHandle(), &Connection::onRowChange, this);
}

Connection::~Connection() {
    sqlite3_update_hook(database_->getHandle(), nullptr, nullptr);
    // Statements must be finalised before the connection closes.
    cache_.clear();
}

Connection::Lease::Lease(SQLite::Statement* statement, bool* busy,
                         std::unique_ptr<SQLite::Statement> owned)
    : statement_(statement), busy_(busy), owned_(std::move(owned)) {}

Connection::Lease::Lease(Lease&& other) noexcept
    : statement_(other.statement_), busy_(other.busy_), owned_(std::move(other.owned_)) {
    // A null statement_ makes the moved-from lease's destructor do nothing; otherwise it would
    // reset the statement and clear the busy flag while the new lease is still using both.
    other.statement_ = nullptr;
    other.busy_ = nullptr;
}

Connection::Lease::~Lease() {
    if (!statement_)
        return;
    // reset only repeats the last step's error, which was already reported.
    statement_->tryReset();
    try {
        statement_->clearBindings();
    } catch (const SQLite::Exception&) {
    }
    // Null for a lease that owns its statement. Otherwise it points into a cache_ entry, whose
    // address stays put when later inserts rehash the map.
    if (busy_)
        *busy_ = false;
}

Connection::Lease Connection::prepare(const std::string& sql, const std::vector<SqlValue>& params) {
    if (trace_)
        trace_(sql);
    auto [it, inserted] = cache_.try_emplace(sql);
    Cached& cached = it->second;
    if (inserted) {
        try {
            cached.statement = std::make_unique<SQLite::Statement>(*database_, sql);
        } catch (...) {
            // The entry was inserted before compiling. Left behind, it would make the next call
            // with this text find a null statement.
            cache_.erase(it);
            throw;
        }
    }
    if (cached.busy) {
        // The same text is already being stepped (a query inside a query's row loop):
        // give out a statement of its own for this use.
        auto own = std::make_unique<SQLite::Statement>(*database_, sql);
        bind(*own, params);
        SQLite::Statement* raw = own.get();
        return Lease(raw, nullptr, std::move(own));
    }
    bind(*cached.statement, params);
    // Set only after binding: if bind throws, no Lease exists to clear the flag, and the entry
    // would stay busy for good.
    cached.busy = true;
    return Lease(cached.statement.get(), &cached.busy, nullptr);
}

void Connection::bind(SQLite::Statement& statement, const std::vector<SqlValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to parameter 1.
        const int index = static_cast<int>(i) + 1;
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    statement.bind(index);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    statement.bind(index, static_cast<int64_t>(value));
                } else if constexpr (std::is_same_v<V, double>) {
                    statement.bind(index, value);
                } else if constexpr (std::is_same_v<V, QString>) {
                    // Byte for byte: a location keeps a file name that is not UTF-8.
                    statement.bind(index, platform::encodeFileName(value).toStdString());
                } else {
                    statement.bind(index, value.constData(), static_cast<int>(value.size()));
                }
            },
            params[i]);
    }
}

int Connection::execute(const std::string& sql, const std::vector<SqlValue>& params) {
    Lease statement = prepare(sql, params);
    return statement->exec();
}

Connection::Writes Connection::takeWrites() {
    Writes writes;
    for (auto& [table, written] : tableWrites_) {
        if (written.pending)
            writes.tables.insert(table);
        // Only the flag is cleared. The entry and its count stay, because stamps and rowid
        // positions handed out earlier refer to them.
        written.pending = false;
    }
    const std::int64_t unattributed = unattributedChanges();
    writes.unattributed = unattributed != unattributedTaken_;
    unattributedTaken_ = unattributed;
    return writes;
}

// Every counted change has been reported with its table, except whole-table deletes.
std::int64_t Connection::unattributedChanges() const noexcept {
    // For example, three reported row changes and then a whole-table delete of five rows give 8 -
    // 3 = 5.
    return sqlite3_total_changes64(database_->getHandle()) - reportedWrites_;
}

std::int64_t Connection::lastInsertRowid() const noexcept {
    return database_->getLastInsertRowid();
}

int Connection::userVersion() {
    Lease statement = prepare("PRAGMA user_version");
    if (!statement->executeStep())
        throw DatabaseError("the schema version cannot be read");
    return statement->getColumn(0).getInt();
}

void Connection::releaseCachedPages() noexcept {
    sqlite3_db_release_memory(database_->getHandle());
}

void Connection::onRowChange(void* self, int, const char*, const char* table, long long rowid) {
    auto* connection = static_cast<Connection*>(self);
    // Called from inside sqlite3_step: nothing may throw. A change that cannot be
    // recorded is left out of reportedWrites_, so it counts as unattributed.
    try {
        TableWrites& writes = connection->tableWrites_[table];
        // The list grows to twice kKeptRowids before it is cut back to that number, so the costly
        // erase at the front is rare. A hold limits the cut: with 16384 rowids, firstKept 0 and
        // heldFrom 5000, only 5000 go instead of 8192, and firstKept becomes 5000.
        if (writes.rowids.size() >= 2 * kKeptRowids) {
            auto dropped = static_cast<std::int64_t>(writes.rowids.size() - kKeptRowids);
            if (writes.heldFrom >= 0)
                dropped = std::min(dropped,
                                   std::max<std::int64_t>(0, writes.heldFrom - writes.firstKept));
            writes.rowids.erase(writes.rowids.begin(), writes.rowids.begin() + dropped);
            writes.firstKept += dropped;
        }
        // The append can throw, so it comes before the counters; firstKept + rowids.size() ==
        // count holds either way.
        writes.rowids.push_back(rowid);
        writes.pending = true;
        ++writes.count;
        ++connection->reportedWrites_;
    } catch (...) {
    }
}

std::optional<std::span<const std::int64_t>> Connection::changedRowids(std::string_view table,
                                                                       std::int64_t since) const {
    const auto it = tableWrites_.find(std::string(table));
    if (it == tableWrites_.end())
        return since == 0 ? std::optional<std::span<const std::int64_t>>(std::in_place)
                          : std::nullopt;
    const TableWrites& writes = it->second;
    // A position equal to count is valid and gives an empty span, meaning no news, whereas nullopt
    // tells the caller to read everything again. With firstKept 5000 and count 16385, since 16380
    // skips 11380 kept rowids and returns the last 5.
    if (since < writes.firstKept || since > writes.count)
        return std::nullopt;
    return std::span<const std::int64_t>(writes.rowids)
        .subspan(static_cast<std::size_t>(since - writes.firstKept));
}

void Connection::holdChangedRowids(std::string_view table, std::int64_t since) {
    // Creates the record if the table has none, so a hold can be placed before the first write.
    TableWrites& writes = tableWrites_[std::string(table)];
    writes.heldFrom = since;
    // What the holder has read goes once more than the usual number is kept.
    if (writes.rowids.size() > kKeptRowids && since > writes.firstKept) {
        // Drops nothing at or after since, and leaves at least kKeptRowids. With 20000 rowids from
        // 0 and since 15000, 11808 go and 8192 stay.
        const std::int64_t dropped =
            std::min(since - writes.firstKept,
                     static_cast<std::int64_t>(writes.rowids.size() - kKeptRowids));
        writes.rowids.erase(writes.rowids.begin(), writes.rowids.begin() + dropped);
        writes.firstKept += dropped;
        writes.rowids.shrink_to_fit();
    }
}

Connection::ChangeStamp Connection::changeStamp(const std::vector<std::string>& tables) {
    ChangeStamp stamp;
    for (const std::string& table : tables) {
        const auto it = tableWrites_.find(table);
        // A table without a record counts as 0, the same as one whose record has seen no write.
        // Counts follow the order of tables, so only stamps taken with the same list compare
        // meaningfully.
        stamp.tableWrites.push_back(it == tableWrites_.end() ? 0 : it->second.count);
    }
    stamp.unattributed = unattributedChanges();
    Lease statement = prepare("PRAGMA data_version");
    if (statement->executeStep())
        stamp.otherCommits = statement->getColumn(0).getInt64();
    return stamp;
}

void Connection::begin() {
    if (trace_)
        trace_("BEGIN");
    // IMMEDIATE takes the write lock here, so a competing writer makes this call fail rather than
    // a later statement. The depth is set afterwards and stays 0 on failure.
    database_->exec("BEGIN IMMEDIATE");
    transactionDepth_ = 1;
}

void Connection::beginRead() {
    if (trace_)
        trace_("BEGIN");
    database_->exec("BEGIN DEFERRED");
    // Makes a transaction() call inside the read join it instead of issuing a second BEGIN, which
    // SQLite refuses.
    transactionDepth_ = 1;
}

void Connection::commit() {
    if (trace_)
        trace_("COMMIT");
    database_->exec("COMMIT");
    // Not reached when COMMIT throws; committed() then calls rollback(), which resets the depth.
    transactionDepth_ = 0;
}

void Connection::rollback() noexcept {
    transactionDepth_ = 0;
    // A failed COMMIT or a statement error may already have ended the transaction.
    if (!sqlite3_get_autocommit(database_->getHandle()))
        sqlite3_exec(database_->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

QString columnText(const SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    // SQL NULL gives a null pointer and so a null QString. The text is fetched before getBytes(),
    // since the fetch may convert the value and change its length.
    const char* text = column.getText(nullptr);
    return text ? platform::decodeFileName(QByteArrayView(text, column.getBytes())) : QString();
}

QByteArray columnBlob(const SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    const void* data = column.getBlob();
    // Copies the bytes, because SQLite's buffer lasts only until the next step or reset. SQLite
    // returns a null pointer for a zero-length blob too, so NULL and empty read alike.
    return data ? QByteArray(static_cast<const char*>(data), column.getBytes()) : QByteArray();
}

}  // namespace lumora::db
