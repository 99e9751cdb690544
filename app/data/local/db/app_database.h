#pragma once

#include "core/async_result.h"
#include "core/serial_worker.h"
#include "data/local/db/connection.h"
#include "data/local/db/library_damage.h"
#include "domain/async.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

namespace lumora {

namespace db {

// Where a watched query runs again after writes.
enum class WatchOn {
    // The read-only connection: a long reload holds up no job queued behind the write.
    readConnection,
    // The writing connection, for a query that brings itself up to date from the rows
    // that connection's writes changed (the search index's tracks), and would read
    // everything again on a connection that did not make them.
    writeConnection,
};

}  // namespace db

namespace db::detail {

// Hears what a statement threw before it becomes an error value.
using FailureSink = std::function<void(const std::exception&)>;

// One watched query, living on the database worker.
class WatcherBase {
public:
    WatcherBase(TableSet tables, std::shared_ptr<std::atomic<bool>> cancelled, WatchOn on,
                FailureSink onFailure)
        : tables_(std::move(tables)),
          cancelled_(std::move(cancelled)),
          on_(on),
          onFailure_(std::move(onFailure)) {}
    virtual ~WatcherBase() = default;
    virtual void run(Connection* connection, const QString& openError) = 0;

    // Whether writes may have changed what the query reads.
    bool reads(const Connection::Writes& writes) const;
    bool cancelled() const noexcept { return cancelled_->load(); }
    WatchOn on() const noexcept { return on_; }
    // Set on the worker when a run is queued, cleared as that run starts.
    std::atomic<bool> scheduled = false;

protected:
    TableSet tables_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    WatchOn on_;
    FailureSink onFailure_;
};

}  // namespace db::detail

// The library database "library.sqlite": opened lazily, on its own worker thread, with
// the first job; created or brought up to the current schema version then. Every job
// runs on that one connection in the order it was posted; results come back on the UI
// thread. After each job, the watched queries of the tables it wrote run again: SQLite
// reports the rows a job changes, so no job names the tables it touched.
//
// The watched queries run on a second, read-only connection on a reader thread (the
// file is in WAL mode, so reads go on beside writes), each in one read transaction that
// begins after the writes that scheduled it were committed: a reload of a large list
// does not hold up the jobs queued behind the write that caused it.
//
// A statement that finds the file damaged, in a job, a watched query or the opening, is
// reported once to damage(); from then on the file is only read: a write fails, so that
// nothing written on the strength of a failed read replaces what the file still holds.
class AppDatabase {
public:
    static constexpr int schemaVersion = 8;
    static constexpr const char* fileName = "library.sqlite";

    // directory() is asked for the folder on the worker when the database opens.
    explicit AppDatabase(std::function<QString()> directory);
    // The per-user application-support folder. Touches neither disk nor thread.
    static std::unique_ptr<AppDatabase> openDefault();
    static std::unique_ptr<AppDatabase> inDirectory(const QString& directory);

    // Lets queued jobs finish, then closes the file.
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // Runs job(Connection&) on the worker after every job posted before it and calls
    // done(Result<R>) on the UI thread, unless receiver is gone by then. A failed opening
    // fails every job with the opening's error.
    template <class F, class Done>
    void run(F job, QObject* receiver, Done done) {
        QPointer<QObject> target(receiver);
        post([this, job = std::move(job), target, done = std::move(done)]() mutable {
            auto result = execute(job);
            lumora::detail::deliver(target, std::move(done), std::move(result));
        });
    }

    // Runs job on the worker and waits for it. For the scanner's workers, tools, tests
    // and benchmarks; never on the UI thread's hot paths.
    template <class F>
    auto runAndWait(F job) -> Result<std::invoke_result_t<F&, db::Connection&>> {
        using R = Result<std::invoke_result_t<F&, db::Connection&>>;
        if (worker().isCurrentThread())
            return execute(job);
        std::promise<R> promise;
        auto future = promise.get_future();
        post([&]() { promise.set_value(execute(job)); });
        return future.get();
    }

    // Queues job on the worker and returns at once; the future holds its result. Lets a
    // producer keep several writes queued behind each other without a thread per write.
    template <class F>
    auto runAsync(F job) -> std::future<Result<std::invoke_result_t<F&, db::Connection&>>> {
        using R = Result<std::invoke_result_t<F&, db::Connection&>>;
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        post([this, promise, job = std::move(job)]() mutable { promise->set_value(execute(job)); });
        return future;
    }

    // Runs query now and again after every write to one of tables, delivering each
    // result that differs from the last one delivered (errors always). Writes that
    // arrive while a run is pending coalesce into that run.
    template <class T>
    Subscription watch(db::TableSet tables, std::function<T(db::Connection&)> query,
                       QObject* receiver, StreamSink<T> onValue,
                       db::WatchOn on = db::WatchOn::readConnection) {
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        auto watcher = std::make_shared<Watcher<T>>(
            std::move(tables), cancelled, on, [this](const std::exception& e) { noteFailure(e); },
            std::move(query), receiver, std::move(onValue));
        post([this, watcher]() {
            ensureOpen();
            if (watchesHeld_)
                heldWatchers_.push_back(watcher);
            else
                startWatching(watcher);
        });
        return Subscription([cancelled] { cancelled->store(true); });
    }

    // Holds the first run of every query watched from now on until releaseWatches():
    // the program's start draws its first frame before it reads a large library beside
    // it. Jobs run as usual meanwhile. Any thread.
    void holdWatches();
    // Runs the held queries, behind the jobs posted so far. Any thread; does nothing
    // when nothing is held.
    void releaseWatches();

    // Waits until every job and every run of a watched query queued so far has run (and
    // what they queued in turn), held ones included. For tools, tests and benchmarks, as
    // runAndWait.
    void waitForIdle();

    // Queues the closing after every job posted so far; later jobs fail. Does nothing
    // when no job was ever posted.
    void close();

    // The file path once the database opened (empty before).
    QString filePath() const;

    // The "library damaged" state of this database's file (UI thread).
    LibraryDamageState& damage() noexcept { return *damage_; }

private:
    template <class T>
    class Watcher final : public db::detail::WatcherBase {
    public:
        Watcher(db::TableSet tables, std::shared_ptr<std::atomic<bool>> cancelled, db::WatchOn on,
                db::detail::FailureSink onFailure, std::function<T(db::Connection&)> query,
                QObject* receiver, StreamSink<T> onValue)
            : WatcherBase(std::move(tables), std::move(cancelled), on, std::move(onFailure)),
              query_(std::move(query)),
              receiver_(receiver),
              onValue_(std::make_shared<StreamSink<T>>(std::move(onValue))) {}

        void run(db::Connection* connection, const QString& openError) override {
            if (cancelled())
                return;
            std::optional<Result<T>> result;
            if (!connection) {
                result.emplace(Error{openError});
            } else {
                auto job = [&] {
                    try {
                        return query_(*connection);
                    } catch (const std::exception& e) {
                        onFailure_(e);
                        throw;
                    }
                };
                result.emplace(lumora::detail::captureResult(job));
            }
            if (result->ok()) {
                if (last_ && *last_ == result->value())
                    return;
                last_ = result->value();
            } else {
                last_.reset();
            }
            publish(std::move(*result));
        }

    private:
        // The receiver is only looked at on the UI thread: one destroyed while the
        // query ran is never touched from the worker.
        void publish(Result<T> result) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [receiver = receiver_, flag = cancelled_, onValue = onValue_,
                 r = std::move(result)]() mutable {
                    if (receiver && !flag->load())
                        detail::guardUncaught([&] { (*onValue)(std::move(r)); });
                },
                Qt::QueuedConnection);
        }

        std::function<T(db::Connection&)> query_;
        QPointer<QObject> receiver_;
        std::shared_ptr<StreamSink<T>> onValue_;
        std::optional<T> last_;
    };

    template <class F>
    auto execute(F& job) -> Result<std::invoke_result_t<F&, db::Connection&>> {
        using R = std::invoke_result_t<F&, db::Connection&>;
        ensureOpen();
        if (!connection_)
            return Error{openError_};
        stopWritesAfterDamage();
        auto bound = [&]() -> R {
            try {
                return job(*connection_);
            } catch (const std::exception& e) {
                noteFailure(e);
                throw;
            }
        };
        auto result = lumora::detail::captureResult(bound);
        notifyWatchers(connection_->takeWrites());
        return result;
    }

    SerialWorker& worker();
    void post(std::function<void()> job);
    void ensureOpen();
    void openNow();
    void notifyWatchers(const db::Connection::Writes& writes);
    // On the worker: watches from now on, beginning with a run now.
    void startWatching(const std::shared_ptr<db::detail::WatcherBase>& watcher);
    // Any thread: reports e to damage() when it says the file is damaged.
    void noteFailure(const std::exception& e) noexcept;
    // On the worker: once damage is reported, the connection refuses every write.
    void stopWritesAfterDamage() noexcept;

    // Reader side. Called on the worker once the file is open.
    void runOnReader(const std::shared_ptr<db::detail::WatcherBase>& watcher);
    SerialWorker& reader();
    // On the reader: the read-only connection, opened on first use; nullptr when it
    // cannot be opened (the watched queries then run on the worker).
    db::Connection* readConnection();

    std::function<QString()> directory_;

    // Worker side.
    enum class State { notOpened, open, failed, closed };
    State state_ = State::notOpened;
    std::unique_ptr<db::Connection> connection_;
    QString openError_;
    std::vector<std::shared_ptr<db::detail::WatcherBase>> watchers_;
    // Watched while holdWatches() held them: not yet run, so no write reruns them.
    std::vector<std::shared_ptr<db::detail::WatcherBase>> heldWatchers_;
    bool writesStopped_ = false;

    // Reader side.
    std::unique_ptr<db::Connection> readConnection_;
    bool readOpenTried_ = false;

    // Outlives the workers, which report to it.
    std::unique_ptr<LibraryDamageState> damage_ = std::make_unique<LibraryDamageState>();
    mutable std::mutex mutex_;
    QString filePath_;
    std::atomic<bool> watchesHeld_ = false;
    std::unique_ptr<SerialWorker> worker_;
    std::unique_ptr<SerialWorker> reader_;
};

}  // namespace lumora
