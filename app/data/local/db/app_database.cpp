#include "data/local/db/app_database.h"

#include "core/app_logger.h"
#include "core/log_categories.h"
#include "core/platform/memory.h"
#include "data/local/db/schema.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace lumora {

bool db::detail::WatcherBase::reads(const Connection::Writes& writes) const {
    return writes.unattributed ||
           std::any_of(writes.tables.begin(), writes.tables.end(),
                       [&](const std::string& table) { return tables_.contains(table); });
}

AppDatabase::AppDatabase(std::function<QString()> directory) : directory_(std::move(directory)) {}

std::unique_ptr<AppDatabase> AppDatabase::openDefault() {
    return std::make_unique<AppDatabase>(
        [] { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); });
}

std::unique_ptr<AppDatabase> AppDatabase::inDirectory(const QString& directory) {
    return std::make_unique<AppDatabase>([directory] { return directory; });
}

AppDatabase::~AppDatabase() {
    close();
    SerialWorker* worker = nullptr;
    {
        std::lock_guard lock(mutex_);
        worker = worker_.get();
    }
    if (!worker)
        return;
    // Every queued job (writes included) runs before the thread ends; jobs may still
    // queue follow-ups while this waits, so the workers stay reachable until idle. The
    // worker's last job queues the reader's closing.
    worker->waitForIdle();
    SerialWorker* readerThread = nullptr;
    {
        std::lock_guard lock(mutex_);
        readerThread = reader_.get();
    }
    if (readerThread)
        readerThread->waitForIdle();
    worker->waitForIdle();
    std::lock_guard lock(mutex_);
    reader_.reset();
    worker_.reset();
}

namespace {

// How long a database thread stays without work before it lets go of the pages SQLite
// cached for the last burst of it. A write makes the other connection read its pages
// again anyway, and a library sits idle most of the day.
constexpr std::chrono::seconds kQuietAfter{3};

// A thread of the database's, owning connection: it gives way to the UI thread, and lets
// go of the connection's cached pages when it has been quiet for a while.
std::unique_ptr<SerialWorker> databaseThread(const QString& name,
                                             const std::unique_ptr<db::Connection>& connection) {
    auto thread = std::make_unique<SerialWorker>(name, SerialWorker::Priority::background);
    thread->setIdleTask(kQuietAfter, [&connection] {
        if (connection)
            connection->releaseCachedPages();
        platform::returnFreedMemory();
    });
    return thread;
}

}  // namespace

SerialWorker& AppDatabase::worker() {
    std::lock_guard lock(mutex_);
    if (!worker_)
        worker_ = databaseThread(QStringLiteral("lumora-db"), connection_);
    return *worker_;
}

void AppDatabase::post(std::function<void()> job) {
    worker().post(std::move(job));
}

void AppDatabase::holdWatches() {
    watchesHeld_ = true;
}

void AppDatabase::releaseWatches() {
    if (!watchesHeld_.exchange(false))
        return;
    {
        // Without a worker nothing was watched, so nothing is held.
        std::lock_guard lock(mutex_);
        if (!worker_)
            return;
    }
    // A watch whose job saw the hold still on is held by the time this runs.
    post([this] {
        auto held = std::exchange(heldWatchers_, {});
        for (const auto& watcher : held) {
            if (!watcher->cancelled())
                startWatching(watcher);
        }
    });
}

void AppDatabase::startWatching(const std::shared_ptr<db::detail::WatcherBase>& watcher) {
    watchers_.push_back(watcher);
    if (state_ == State::open && watcher->on() == db::WatchOn::readConnection)
        runOnReader(watcher);
    else
        watcher->run(connection_.get(), openError_);
}

void AppDatabase::waitForIdle() {
    releaseWatches();
    SerialWorker* worker = nullptr;
    {
        std::lock_guard lock(mutex_);
        worker = worker_.get();
    }
    if (!worker || worker->isCurrentThread())
        return;
    worker->waitForIdle();
    reader().waitForIdle();
    // A watched query whose read connection failed ran on the worker.
    worker->waitForIdle();
}

SerialWorker& AppDatabase::reader() {
    std::lock_guard lock(mutex_);
    if (!reader_)
        reader_ = databaseThread(QStringLiteral("lumora-db-read"), readConnection_);
    return *reader_;
}

db::Connection* AppDatabase::readConnection() {
    if (readOpenTried_)
        return readConnection_.get();
    readOpenTried_ = true;
    try {
        // Only the reader thread uses it. The writer made the file and its schema first.
        auto database = std::make_unique<SQLite::Database>(
            QFile::encodeName(filePath()).toStdString(),
            SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        database->setBusyTimeout(5000);
        // The same page cache as the writer.
        database->exec("PRAGMA cache_size = -8192");
        readConnection_ = std::make_unique<db::Connection>(std::move(database));
    } catch (const std::exception& e) {
        qCWarning(lcDb).noquote() << "the watched queries read on the writing connection:"
                                  << e.what();
    }
    return readConnection_.get();
}

void AppDatabase::runOnReader(const std::shared_ptr<db::detail::WatcherBase>& watcher) {
    reader().post([this, watcher] {
        watcher->scheduled = false;
        if (watcher->cancelled())
            return;
        db::Connection* connection = readConnection();
        if (!connection) {
            post([this, watcher] {
                if (state_ == State::open)
                    watcher->run(connection_.get(), openError_);
            });
            return;
        }
        try {
            connection->readTransaction([&] { watcher->run(connection, {}); });
        } catch (const std::exception& e) {
            // Only the transaction's own statements get here; the query's errors are
            // its result.
            noteFailure(e);
            qCWarning(lcDb).noquote() << "a watched query's read failed:" << e.what();
        }
    });
}

void AppDatabase::close() {
    releaseWatches();
    {
        std::lock_guard lock(mutex_);
        if (!worker_)
            return;
    }
    post([this] {
        if (state_ == State::closed)
            return;
        watchers_.clear();
        heldWatchers_.clear();
        {
            std::lock_guard lock(mutex_);
            if (reader_) {
                // After the watched runs the worker queued before.
                reader_->post([this] {
                    readConnection_.reset();
                    readOpenTried_ = true;
                });
            }
        }
        connection_.reset();
        if (state_ != State::failed) {
            state_ = State::closed;
            openError_ = QStringLiteral("The library database is closed.");
        }
    });
}

QString AppDatabase::filePath() const {
    std::lock_guard lock(mutex_);
    return filePath_;
}

void AppDatabase::ensureOpen() {
    if (state_ != State::notOpened)
        return;
    try {
        openNow();
        state_ = State::open;
        qCDebug(lcDb).noquote() << "opened" << filePath();
    } catch (const std::exception& e) {
        connection_.reset();
        state_ = State::failed;
        openError_ = QStringLiteral("The library database cannot be opened: ") +
                     QString::fromUtf8(e.what());
        qCWarning(lcDb).noquote() << openError_;
        noteFailure(e);
    }
}

void AppDatabase::noteFailure(const std::exception& e) noexcept {
    if (!db::isDamage(e))
        return;
    try {
        const QString path = filePath();
        if (damage_->report(path, QString::fromUtf8(e.what())))
            appLogger().warning(QStringLiteral("The library file is damaged"),
                                path + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    } catch (...) {
    }
}

void AppDatabase::stopWritesAfterDamage() noexcept {
    if (writesStopped_ || !damage_->reported())
        return;
    writesStopped_ = true;
    try {
        connection_->database().exec("PRAGMA query_only = ON");
        qCDebug(lcDb) << "the damaged file is only read from now on";
    } catch (const std::exception& e) {
        qCWarning(lcDb).noquote() << "writes to the damaged file cannot be refused:" << e.what();
    }
}

void AppDatabase::openNow() {
    const QString directory = directory_();
    if (directory.isEmpty())
        throw db::DatabaseError("no application data folder is known");
    if (!QDir().mkpath(directory))
        throw db::DatabaseError("the folder " + directory.toStdString() + " cannot be created");
    const QString path = QDir(directory).filePath(QString::fromLatin1(fileName));
    {
        std::lock_guard lock(mutex_);
        filePath_ = path;
    }
    // Only the worker thread uses the connection, so SQLite's own locking is not needed.
    auto database = std::make_unique<SQLite::Database>(
        QFile::encodeName(path).toStdString(),
        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    auto connection = std::make_unique<db::Connection>(std::move(database));
    db::prepareSchema(*connection);
    connection_ = std::move(connection);
}

void AppDatabase::notifyWatchers(const db::Connection::Writes& writes) {
    if (!writes.any())
        return;
    std::erase_if(watchers_, [](const auto& w) { return w->cancelled(); });
    for (const auto& watcher : watchers_) {
        if (watcher->scheduled || !watcher->reads(writes))
            continue;
        // Queued behind the jobs already waiting, so a burst of writes is followed by one
        // run only.
        watcher->scheduled = true;
        post([this, watcher] {
            if (state_ != State::open) {
                watcher->scheduled = false;
            } else if (watcher->on() == db::WatchOn::readConnection) {
                runOnReader(watcher);
            } else {
                watcher->scheduled = false;
                watcher->run(connection_.get(), openError_);
            }
        });
    }
}

}  // namespace lumora
