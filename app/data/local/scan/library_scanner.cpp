/*
 * Keeps the track table in step with the library folders on disk. Public calls queue jobs on one
 * worker; a job first settles what an interrupted one still owes, then walks folders, plans
 * against the stored rows and carries the plan out. Tags are read in the shared pool and writes go
 * to the database worker, while the job's own thread prepares artwork between them. Finishing then
 * tidies what the writes touched, and its debt is cleared last, so a stop at an earlier point is
 * made good by the next job.
 */
#include "data/local/scan/library_scanner.h"

#include "core/app_logger.h"
#include "core/log_categories.h"
#include "data/local/db/aggregates.h"
#include "data/local/db/table_ops.h"
#include "data/local/scan/artwork_store.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/folder_walk.h"
#include "data/local/scan/owed_steps.h"
#include "data/local/scan/reconciliation.h"
#include "data/local/scan/scan_writer.h"
#include "data/local/scan/tag_reader.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <deque>
#include <future>

namespace lumora {

namespace {

using db::Connection;
using scan::FoundFiles;
using scan::ScanPlan;
using scan::ScanScope;
using scan::StoredTrack;

std::optional<QString> textOrNull(const SQLite::Statement& s, int i) {
    // Keeps a NULL column apart from an empty text.
    if (s.isColumnNull(i))
        return std::nullopt;
    return db::columnText(s, i);
}

std::vector<StoredTrack> readTracks(Connection& c) {
    std::vector<StoredTrack> rows;
    // The column numbers below follow this SELECT list, so both must change together.
    c.query(
        "SELECT id, location, file_size, file_mtime, album_id, artwork_path, tag_version "
        "FROM tracks",
        {}, [&](SQLite::Statement& s) {
            rows.push_back(StoredTrack{db::columnText(s, 0), db::columnText(s, 1),
                                       s.getColumn(2).getInt64(), s.getColumn(3).getInt64(),
                                       db::columnText(s, 4), textOrNull(s, 5),
                                       s.getColumn(6).getInt()});
        });
    return rows;
}

std::vector<LibraryFolder> readFolders(Connection& c) {
    std::vector<LibraryFolder> folders;
    c.query("SELECT id, path, last_scanned_at FROM library_folders ORDER BY id", {},
            [&](SQLite::Statement& s) {
                LibraryFolder folder;
                folder.id = s.getColumn(0).getInt64();
                folder.path = db::columnText(s, 1);
                // A folder without a stored scan time keeps the field's default instead of a time
                // of zero.
                if (!s.isColumnNull(2))
                    folder.lastScannedAtMs = s.getColumn(2).getInt64();
                folders.push_back(folder);
            });
    return folders;
}

// What a job wrote, and so owes the library a finishing for.
bool wroteAnything(const ScanSummary& summary) noexcept {
    // Upgraded files count too, because they are written like the others; skipped ones are not.
    return summary.added + summary.updated + summary.upgraded + summary.removed > 0;
}

// How many batches are read ahead of the one being prepared.
constexpr int kBatchesReadAhead = 2;

// Three outcomes: tags present; no tags because the file could not be read, which is reported
// while the file is still stored; and a reader that threw, which ends the whole job.
struct ReadOutcome {
    std::optional<scan::RawTags> tags;
    bool readerFailed = false;  // the reader itself, not the file
    QString error;
};

// Turns what a job threw into a failure like those it returns, and logs a failure.
template <class F>
auto settle(F& job) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    // The job returns a Result of its own and may also throw, so there are two layers here. They
    // are flattened into one, and callers see a single kind of failure.
    auto outcome = detail::captureResult(job);
    R result = outcome.ok() ? R(std::move(outcome).value()) : R(outcome.error());
    if (!result.ok())
        qCDebug(lcScan).noquote() << "the job failed:" << result.error().message;
    return result;
}

}  // namespace

// One scanning job: the state from its start to its summary.
class LibraryScanner::Job {
public:
    // What a finishing covers: the gone tracks to delete, the albums whose aggregates and
    // the tracks whose readings are brought up to date, and the tracks whose search texts
    // are made again (besides those of the artists whose readings change). Where a list is
    // none, the step covers the whole library.
    struct FinishScope {
        // Not optional: an empty list means nothing to delete. A scope with only this list set
        // therefore deletes these tracks and brings the whole library up to date, which is how
        // settleOwed uses it.
        QStringList goneIds;
        std::optional<QStringList> albumIds;
        std::optional<QStringList> trackIds;
        std::optional<QStringList> textTrackIds;
    };

    // The tracks whose search texts a job's finishing makes again. A scan of the library,
    // or of a folder added, makes every one again, and so brings up to date any text no
    // write has touched since it was made. A refresh of some paths (a change on disk the
    // watcher noticed, or a folder the user scans again) makes those it wrote, rather than
    // composing the text of every track in the library for each change.
    enum class Texts { all, written };

    explicit Job(LibraryScanner& scanner, Texts texts = Texts::all)
        : scanner_(scanner), texts_(texts) {
        // Started with the job, so the elapsed time in the summary includes the walk and the
        // planning before run.
        timer_.start();
    }

    // Runs f on the database worker and waits for its result.
    template <class F>
    auto db(F&& f) {
        // Because the call waits, functions passed here may capture the caller's locals by
        // reference.
        return scanner_.database_.runAndWait(std::forward<F>(f));
    }

    // Carries out plan: reads the tags of its files, stores them, deletes the gone
    // tracks, tidies the library and marks foldersToMark as scanned.
    Result<ScanSummary> run(const ScanPlan& plan, const FoundFiles& found,
                            const QStringList& foldersToMark);

    // The tidying after writes, one database job per step: the gone tracks, the orphans,
    // the album and artist aggregates, the automatic readings, the search texts.
    Result<void> finishScan(const FinishScope& scope, std::int64_t now);

private:
    // Stores the files to read, batch by batch; the tracks written and their albums.
    Result<void> readAndStore(const ScanPlan& plan, std::int64_t now, ScanSummary& summary,
                              QStringList& written, QSet<QString>& albums,
                              QSet<QString>& artworkPaths);

    LibraryScanner& scanner_;
    Texts texts_;
    QElapsedTimer timer_;
};

// The order is store, finish, mark. A failure returns at once, so a folder gets its new scan time
// only after its files are stored and the tidying is done.
Result<ScanSummary> LibraryScanner::Job::run(const ScanPlan& plan, const FoundFiles& found,
                                             const QStringList& foldersToMark) {
    // Read once, so the written tracks, the readings and the folder marks of one job share the
    // same time.
    const std::int64_t now = scanner_.options_.clockMs();
    ScanSummary summary;
    summary.added = plan.added;
    summary.updated = plan.updated;
    summary.upgraded = plan.upgraded;
    summary.skipped = plan.skipped;
    summary.issues = found.issues();

    QStringList written;
    // Starts with the albums the plan names; those of the tracks actually written join them in
    // readAndStore, and together they limit the aggregate step.
    QSet<QString> albums = plan.affectedAlbums;
    QSet<QString> artworkPaths;
    if (auto stored = readAndStore(plan, now, summary, written, albums, artworkPaths); !stored.ok())
        return stored.error();
    scanner_.reach(ScanCheckpoint::filesStored);

    const int total = static_cast<int>(plan.reads.size());
    scanner_.setProgress({ScanPhase::finishing, total, total, std::nullopt});
    // With nothing read and nothing gone, no tidying is needed, yet the folders below are still
    // marked as scanned.
    if (total > 0 || !plan.goneIds.isEmpty()) {
        // For Texts::all the last list is none, which means the whole library; for Texts::written
        // it is the same list of tracks as the one before it.
        const FinishScope scope{plan.goneIds, QStringList(albums.cbegin(), albums.cend()), written,
                                texts_ == Texts::written ? std::optional(written) : std::nullopt};
        if (auto finished = finishScan(scope, now); !finished.ok())
            return finished.error();
    }
    const auto marked = db([&](Connection& c) {
        db::LibraryFoldersCompanion scanned;
        scanned.lastScannedAt = std::optional<std::int64_t>(now);
        for (const QString& folder : foldersToMark)
            db::updateRows<db::LibraryFoldersTable>(c, scanned, "path = ?", {folder});
    });
    if (!marked.ok())
        return marked.error();
    scanner_.reach(ScanCheckpoint::foldersMarked);
    // Set after finishing has succeeded, so a summary never reports removals that did not happen.
    summary.removed = static_cast<int>(plan.goneIds.size());
    // Counts distinct paths: twelve tracks that share one picture path add one.
    summary.artworks = static_cast<int>(artworkPaths.size());
    summary.elapsed = std::chrono::milliseconds(timer_.elapsed());
    scanner_.setProgress({ScanPhase::done, total, total, std::nullopt});
    qCDebug(lcScan).noquote() << toString(summary);
    return summary;
}

// Fills written and albums only at the very end, when the writer has finished without failure; on
// an error the caller must not use them.
Result<void> LibraryScanner::Job::readAndStore(const ScanPlan& plan, std::int64_t now,
                                               ScanSummary& summary, QStringList& written,
                                               QSet<QString>& albums, QSet<QString>& artworkPaths) {
    scan::ArtworkStore artwork(scanner_.options_.artworkDir());
    if (!artwork.prepare())
        return Error{QStringLiteral("cannot create the artwork folder")};
    const auto& reads = plan.reads;
    const int total = static_cast<int>(reads.size());
    // A step of at least 1, since a batch size of zero would keep the loops below from advancing.
    const int batchSize = std::max(1, scanner_.options_.batchSize);

    // Three stages overlap: the shared pool reads the tags of the next batches, this
    // thread extracts their artwork, and the database worker writes the earlier ones,
    // one transaction per batch and in order. Writing is the slowest stage of a first
    // scan; a few batches queued ahead keep it busy without holding many pictures.
    const auto readTags = scanner_.options_.readTags;
    // Holds the batches in the order of the plan, so its front is the batch the main loop needs
    // next.
    std::deque<QFuture<ReadOutcome>> reading;
    int nextRead = 0;
    // Tops the queue up to its limit. With 250 files and batches of 100 the ranges are 0 to 99,
    // 100 to 199 and 200 to 249; nextRead then stands at 300, past the total, and nothing more
    // starts.
    const auto startReads = [&] {
        while (nextRead < total && static_cast<int>(reading.size()) < kBatchesReadAhead) {
            QStringList paths;
            for (int i = nextRead; i < std::min(total, nextRead + batchSize); ++i)
                paths.append(reads[static_cast<std::size_t>(i)].file.path);
            reading.push_back(
                QtConcurrent::mapped(std::move(paths), [readTags](const QString& path) {
                    // Caught on the pool's thread and carried as a value, so the failure keeps its
                    // message and reaches the loop in the place of its file.
                    try {
                        return ReadOutcome{readTags(path), false, {}};
                    } catch (const std::exception& e) {
                        return ReadOutcome{std::nullopt, true, QString::fromUtf8(e.what())};
                    }
                }));
            nextRead += batchSize;
        }
    };
    // Whatever ends the job, no read keeps running behind it (the writer waits for its
    // own batches).
    const auto drain = qScopeGuard([&] {
        for (auto& future : reading) {
            future.cancel();
            future.waitForFinished();
        }
    });

    // Lives inside the guard's scope: on an early return the writer is destroyed first, and the
    // remaining reads are cancelled after it.
    scan::ScanWriter writer(scanner_.database_, now, plan.goneIds,
                            [this] { scanner_.reach(ScanCheckpoint::batchStored); });
    for (int from = 0; from < total; from += batchSize) {
        const int to = std::min(total, from + batchSize);
        scanner_.setProgress(
            {ScanPhase::reading, from, total, reads[static_cast<std::size_t>(from)].file.path});
        // The first call makes sure the queue has a front. The second, after the pop, starts
        // another batch in the freed place, so reading goes on while this one is prepared.
        startReads();
        // Blocks until the whole batch is read. Results come in the order of the paths, which is
        // why read[i - from] belongs to reads[i].
        const QList<ReadOutcome> read = reading.front().results();
        reading.pop_front();
        startReads();

        std::vector<scan::PreparedFile> batch;
        batch.reserve(static_cast<std::size_t>(to - from));
        for (int i = from; i < to; ++i) {
            const ScanPlan::Read& item = reads[static_cast<std::size_t>(i)];
            const ReadOutcome& outcome = read[i - from];
            // A failing reader says nothing about the file, so the job stops instead of storing
            // fallback values for it.
            if (outcome.readerFailed)
                return Error{QStringLiteral("cannot read tags: ") + outcome.error};
            scan::PreparedFile p{item.file.path, item.file.stat, outcome.tags, {}};
            if (!p.tags) {
                ++summary.failed;
                // The check only chooses the wording of the issue; the file goes into the batch
                // without tags in both cases.
                const bool gone = !scan::statRegularFile(p.path);
                summary.issues.push_back(
                    {p.path, gone ? QStringLiteral("The file disappeared during the scan.")
                                  : QStringLiteral("The file could not be read; it was added "
                                                   "with values from its name.")});
            } else if (item.tagsOnly) {
                // Only the tags are renewed here, so the artwork path already stored is carried
                // over and no picture is extracted.
                p.artwork = item.storedArtwork;
            } else {
                QString error;
                // No artwork and no error simply means the track has none; an error means it could
                // not be written, and ends the job.
                p.artwork = artwork.artworkFor(p.path, *p.tags, &error);
                if (!error.isEmpty())
                    return Error{QStringLiteral("cannot write artwork: ") + error};
            }
            if (p.tags)
                p.tags->artwork.reset();  // stored or skipped by now; the write never needs it
            if (p.artwork)
                artworkPaths.insert(*p.artwork);
            batch.push_back(std::move(p));
        }
        if (auto queued = writer.write(std::move(batch)); !queued.ok())
            return queued;
    }
    // The last batches may still be on their way to the database, so the ids are taken after this
    // returns.
    if (auto finished = writer.finish(); !finished.ok())
        return finished;
    written = writer.trackIds();
    albums.unite(writer.albumIds());
    return {};
}

// Builds the list of steps first and then runs them one by one, stopping at the first failure.
// Since each step is waited for, the lambdas can refer to scope, converter and texts in this
// frame.
Result<void> LibraryScanner::Job::finishScan(const FinishScope& scope, std::int64_t now) {
    const Options& options = scanner_.options_;
    using Step = std::pair<ScanCheckpoint, std::function<void(Connection&)>>;
    // The order matters: tracks go before orphans, so that what only they used can be found
    // unused, and the aggregates are computed from the rows that remain.
    std::vector<Step> steps{
        {ScanCheckpoint::tracksDeleted,
         [&](Connection& c) {
             if (scope.goneIds.isEmpty())
                 return;
             // A scan that read nothing writes first here.
             c.transaction([&] {
                 // In one transaction with the deletion, so that tracks are never gone without a
                 // note that the tidying is still owed.
                 scan::oweFinishing(c, scope.goneIds);
                 scan::deleteTracks(c, scope.goneIds);
             });
         }},
        {ScanCheckpoint::orphansRemoved, [](Connection& c) { scan::removeOrphans(c); }},
        {ScanCheckpoint::albumsRecomputed,
         [&](Connection& c) { db::recomputeAlbumAggregates(c, scope.albumIds); }},
        {ScanCheckpoint::artistsRecomputed, [](Connection& c) { db::recomputeArtistArtwork(c); }},
    };
    // A table that cannot load costs the automatic readings, never the scan.
    const auto converter =
        options.nameIndex && options.hanVietLoader ? options.hanVietLoader() : nullptr;
    // A track's search text holds its artists' readings: an artist whose reading changes
    // changes the texts of all its tracks, those this job did not write too.
    std::optional<QStringList> texts = scope.textTrackIds;
    // Without a name index or a converter this step is left out, and the search texts are still
    // made from the readings already stored.
    if (converter) {
        steps.emplace_back(ScanCheckpoint::readingsStored, [&](Connection& c) {
            const QStringList artists =
                scan::storeAutoReadings(c, *options.nameIndex, *converter, scope.trackIds, now);
            // When texts is none the whole library is made again anyway, so there is nothing to
            // add. Otherwise the tracks of these artists join those the job wrote.
            if (texts && !artists.isEmpty())
                texts->append(scan::tracksCrediting(c, artists));
        });
    }
    if (const auto index = options.nameIndex) {
        // texts is captured by reference because the readings step may extend it just before this
        // one runs; a copy taken here would miss those tracks.
        steps.emplace_back(ScanCheckpoint::searchTextsRebuilt, [index, &texts](Connection& c) {
            c.transaction([&] { index->reindex(c, texts); });
        });
    }
    for (const auto& [point, step] : steps) {
        if (auto done = db(step); !done.ok())
            return done;
        // Reached only after the step's database job has succeeded.
        scanner_.reach(point);
    }
    return {};
}

LibraryScanner::LibraryScanner(AppDatabase& database, Options options, QObject* parent)
    : QObject(parent),
      database_(database),
      options_(std::move(options)),
      jobs_(std::make_unique<SerialWorker>(QStringLiteral("library-scanner"))) {
    // These three options get defaults, so the jobs call them without a test. The others may stay
    // empty and are checked where they are used.
    if (!options_.clockMs)
        options_.clockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!options_.artworkDir)
        options_.artworkDir = [] { return QString(); };
    if (!options_.readTags)
        options_.readTags = [](const QString& path) { return scan::TagReader::readOne(path); };
}

LibraryScanner::~LibraryScanner() {
    // Ended before the other members are destroyed, because its jobs use the database, the options
    // and the progress state.
    jobs_.reset();
}

QString LibraryScanner::normalizePath(const QString& path) {
    return scan::normalizeLibraryPath(path);
}

ScanProgress LibraryScanner::progress() const {
    // Written from the job's thread and read from others, so a copy is returned under the lock.
    std::lock_guard lock(progressMutex_);
    return progress_;
}

// Keeps two states. progress_ changes at once, for callers on other threads; published_ and the
// signal follow through the event loop of this object's thread, so they can lag behind.
void LibraryScanner::setProgress(const ScanProgress& progress) {
    {
        std::lock_guard lock(progressMutex_);
        progress_ = progress;
    }
    // Called after the lock is released, and queued so that the job does not wait for slots. With
    // this object as context, a pending call is dropped when it is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            published_ = progress;
            emit progressChanged(progress);
        },
        Qt::QueuedConnection);
}

// Called directly, so the job goes no further until the hook returns.
void LibraryScanner::reach(ScanCheckpoint point) const {
    if (options_.checkpoint)
        options_.checkpoint(point);
}

// Run at the start of each job and by finishInterrupted. Finishing comes before unlinking, and a
// failure leaves the rest owed for the next job; the result tells whether anything was owed at the
// start.
Result<bool> LibraryScanner::settleOwed() {
    const auto owed = database_.runAndWait([](Connection& c) { return scan::owedSteps(c); });
    if (!owed.ok())
        return owed.error();
    if (const auto& gone = owed.value().finishing) {
        qCDebug(lcScan) << "finishing the scan that was cut short";
        // Of the tracks it was to delete, those whose file is still gone.
        const QSet<QString> ids(gone->cbegin(), gone->cend());
        const auto located = database_.runAndWait([&](Connection& c) {
            std::vector<std::pair<QString, QString>> rows;
            for (const auto& row : readTracks(c)) {
                // An id whose track is already deleted has no row and drops out here.
                if (ids.contains(row.id))
                    rows.emplace_back(row.id, row.location);
            }
            return rows;
        });
        if (!located.ok())
            return located.error();
        // The lists left unset make the steps cover the whole library, because the debt names the
        // tracks to delete but not those the interrupted job wrote.
        Job::FinishScope scope;
        for (const auto& [id, location] : located.value()) {
            // By the location's bytes, and as the walk finds files: a link is no file.
            if (!scan::statRegularFile(location))
                scope.goneIds.append(id);
        }
        Job job(*this);
        if (auto finished = job.finishScan(scope, options_.clockMs()); !finished.ok())
            return finished.error();
        // The after-scan step runs here as well, since the interrupted job may have stopped before
        // it.
        if (auto completed = completeJob(true, true); !completed.ok())
            return completed.error();
    }
    // Each folder is settled by itself, so a failure at the second does not bring the first one
    // back.
    for (const QString& folder : owed.value().removedFolders) {
        if (auto unlinked = unlinkRemovedFolder(folder); !unlinked.ok())
            return unlinked.error();
    }
    return owed.value().any();
}

// The after-scan step runs before the debt is cleared. A stop between the two makes the next job
// finish again and call it a second time, so it must bear being repeated.
Result<void> LibraryScanner::completeJob(bool afterScan, bool wrote) {
    if (afterScan) {
        runAfterScan();
        reach(ScanCheckpoint::afterScanDone);
    }
    // A job that wrote nothing recorded no debt, so there is none to clear.
    if (!wrote)
        return {};
    return database_.runAndWait([](Connection& c) { scan::settleFinishing(c); });
}

// The callback runs before the note is cleared, so a stop in between calls it again later. If it
// throws, that is logged and the note is cleared all the same.
Result<void> LibraryScanner::unlinkRemovedFolder(const QString& path) {
    if (options_.onFolderRemoved) {
        try {
            options_.onFolderRemoved(path);
        } catch (const std::exception& e) {
            appLogger().warning(QStringLiteral("Unlinking the folder playlists failed"),
                                QString::fromUtf8(e.what()), {});
        }
    }
    return database_.runAndWait([&](Connection& c) { scan::settleUnlinking(c, path); });
}

void LibraryScanner::runAfterScan() noexcept {
    if (!options_.afterScan)
        return;
    try {
        // A failure here is logged and leaves the scan's own result as it is.
        options_.afterScan();
    } catch (const std::exception& e) {
        appLogger().warning(QStringLiteral("The after-scan step failed"),
                            QString::fromUtf8(e.what()), {});
    }
}

void LibraryScanner::endFailedProgress() {
    ScanProgress current = progress();
    // A job that failed without showing progress, such as a folder removal, leaves an earlier
    // finished state in place. Otherwise the phase turns to failed and the counts stay where they
    // stopped.
    if (!current.running())
        return;
    current.phase = ScanPhase::failed;
    current.path.reset();
    setProgress(current);
}

template <class F, class Done>
void LibraryScanner::enqueue(F job, QObject* receiver, Done done) {
    // Turns null when the receiver is destroyed while the job waits or runs, so no dangling
    // pointer is carried along.
    QPointer<QObject> target(receiver);
    jobs_->post([this, job = std::move(job), target, done = std::move(done)]() mutable {
        auto result = settle(job);
        // The failed state is set before the reply goes out, so progress() is already right when
        // the receiver hears of the failure.
        if (!result.ok())
            endFailedProgress();
        detail::deliver(target, std::move(done), std::move(result));
    });
}

template <class F>
auto LibraryScanner::enqueueAndWait(F job) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    std::promise<R> promise;
    auto future = promise.get_future();
    // Capturing the promise and the job by reference works because this frame stays blocked in
    // get() until the value is set.
    jobs_->post([&] {
        auto result = settle(job);
        if (!result.ok())
            endFailedProgress();
        promise.set_value(std::move(result));
    });
    return future.get();
}

// Settles old debts, stores the folder, walks it and runs the plan. The folder row is written
// before the walk, so a failure later on leaves the folder in the library, not yet marked as
// scanned.
Result<AddedFolder> LibraryScanner::addFolderJob(const QString& rawPath) {
    if (auto settled = settleOwed(); !settled.ok())
        return settled.error();
    const QString path = normalizePath(rawPath);
    const std::int64_t now = options_.clockMs();
    Job job(*this);
    const auto stored = job.db([&](Connection& c) -> std::optional<LibraryFolder> {
        // An ignored insert is not a failure: the row is looked up by its path next, so a new
        // folder and a known one both yield their id and are scanned.
        db::insertRow<db::LibraryFoldersTable>(c, db::LibraryFoldersCompanion::insert(path, now),
                                               db::InsertMode::orIgnore);
        std::optional<LibraryFolder> found;
        for (const auto& f : readFolders(c)) {
            if (f.path == path)
                found = f;
        }
        return found;
    });
    if (!stored.ok())
        return stored.error();
    if (!stored.value())
        return Error{QStringLiteral("the library folder was not stored")};
    const LibraryFolder& folder = *stored.value();
    // The total stays zero during the walk, as the number of files is not known yet.
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    FoundFiles found;
    ScanScope scope;
    QStringList walked;
    if (scan::isDirectoryOrLinkToOne(folder.path)) {
        auto walk = scan::walkAudioFiles(folder.path, [this](int done, const QString& last) {
            setProgress({ScanPhase::walking, done, 0, last});
        });
        // Taken before the result is moved into found.
        const bool complete = walk.complete;
        found.add(std::move(walk));
        // After an incomplete walk the files found are still planned, but the folder stays out of
        // the targets and the marks, so a track it did not show is not taken for gone.
        if (complete)
            walked.append(folder.path);
    }
    scope.targets = QSet<QString>(walked.cbegin(), walked.cend());
    const auto rows = job.db([](Connection& c) { return readTracks(c); });
    if (!rows.ok())
        return rows.error();
    const auto scanned = job.run(scan::planScan(rows.value(), found, scope), found, walked);
    if (!scanned.ok())
        return scanned.error();
    if (auto completed = completeJob(true, wroteAnything(scanned.value())); !completed.ok())
        return completed.error();
    return AddedFolder{folder.id, scanned.value()};
}

// Walks the folders one after another into one collection and makes a single plan for the whole
// library.
Result<ScanSummary> LibraryScanner::rescanJob() {
    if (auto settled = settleOwed(); !settled.ok())
        return settled.error();
    Job job(*this);
    const auto folders = job.db([](Connection& c) { return readFolders(c); });
    if (!folders.ok())
        return folders.error();
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    FoundFiles found;
    QStringList walked;
    for (const auto& folder : folders.value()) {
        // A folder that is not there now, such as one on an unmounted drive, is not a target, so
        // its tracks are kept.
        if (!scan::isDirectoryOrLinkToOne(folder.path))
            continue;
        // Lets the count run on across folders: after 120 files in the first, the first report of
        // the second shows 120 + 64 = 184.
        const int before = static_cast<int>(found.files().size());
        auto walk = scan::walkAudioFiles(folder.path, [&](int done, const QString& last) {
            setProgress({ScanPhase::walking, before + done, 0, last});
        });
        const bool complete = walk.complete;
        found.add(std::move(walk));
        if (complete)
            walked.append(folder.path);
    }
    ScanScope scope;
    scope.targets = QSet<QString>(walked.cbegin(), walked.cend());
    const auto rows = job.db([](Connection& c) { return readTracks(c); });
    if (!rows.ok())
        return rows.error();
    auto summary = job.run(scan::planScan(rows.value(), found, scope), found, walked);
    if (!summary.ok())
        return summary;
    if (auto completed = completeJob(true, wroteAnything(summary.value())); !completed.ok())
        return completed.error();
    return summary;
}

// Narrows the given paths to targets inside existing library folders, looks at each on disk and
// plans only against the tracks below them. A target stays in scope even when nothing is found
// there, which is how deleted files are noticed.
Result<ScanSummary> LibraryScanner::refreshJob(const QStringList& paths) {
    if (auto settled = settleOwed(); !settled.ok())
        return settled.error();
    Job job(*this, Job::Texts::written);
    const auto folders = job.db([](Connection& c) { return readFolders(c); });
    if (!folders.ok())
        return folders.error();
    QStringList roots;
    for (const auto& folder : folders.value()) {
        // Library folders that are missing now are left out, so a path below one is ignored and
        // its tracks stay.
        if (scan::isDirectoryOrLinkToOne(folder.path))
            roots.append(folder.path);
    }
    QStringList targets;
    ScanScope scope;
    for (const QString& raw : paths) {
        const QString target = normalizePath(raw);
        // Compared after normalizing, so "/m/a" and "/m/a/" are handled once.
        if (scope.targets.contains(target))
            continue;
        const bool underRoot = std::any_of(roots.cbegin(), roots.cend(), [&](const QString& root) {
            return target == root || scan::liesWithin(target, root);
        });
        if (underRoot) {
            targets.append(target);
            scope.targets.insert(target);
        }
    }
    if (targets.isEmpty())
        return ScanSummary{};

    // A library folder may itself be a link (the user chose it); below it nothing linked
    // is found, however the change was noticed: its tracks count as gone. The target
    // itself is looked at without following it below; its folders are checked here, once
    // per folder.
    QHash<std::pair<QString, QString>, bool> linkedFolders;
    auto reachable = [&](const QString& target) {
        // For "/m/a/x.mp3" this is "/m/a". A thousand files changed in that folder share one check
        // per library folder instead of each climbing the path again.
        const QString parent = target.section(QLatin1Char('/'), 0, -2);
        return std::any_of(roots.cbegin(), roots.cend(), [&](const QString& root) {
            if (target == root)
                return true;
            if (!scan::liesWithin(target, root))
                return false;
            const auto key = std::make_pair(parent, root);
            auto known = linkedFolders.constFind(key);
            if (known == linkedFolders.cend())
                known = linkedFolders.insert(key, scan::passesThroughLink(parent, root));
            return !*known;
        });
    };
    FoundFiles found;
    for (const QString& target : targets) {
        // Adds nothing but leaves the target in scope, so tracks stored below a link are planned
        // as gone.
        if (!reachable(target))
            continue;
        // When the path is no regular file, control goes on to the folder test, so a folder whose
        // name looks like an audio file is still walked.
        if (scan::isAcceptedAudioPath(target)) {
            if (auto stat = scan::statRegularFile(target)) {
                found.add(scan::WalkResult{{scan::FoundFile{target, *stat}}, true, {}});
                continue;
            }
        }
        const bool folder = roots.contains(target) ? scan::isDirectoryOrLinkToOne(target)
                                                   : scan::isDirectory(target);
        if (folder) {
            auto walk = scan::walkAudioFiles(target);
            // A folder that could not be listed whole keeps every track below it.
            if (!walk.complete)
                scope.excluded.insert(target);
            // The files of an incomplete walk are added too; excluding the target protects only
            // the tracks that were not seen.
            found.add(std::move(walk));
        }
    }
    const auto allRows = job.db([](Connection& c) { return readTracks(c); });
    if (!allRows.ok())
        return allRows.error();
    // Only the tracks in scope are compared: a refresh of /m/a leaves /m/ab alone. Scope
    // tests are set lookups along each location's parents, so a refresh of thousands of
    // paths over a large library stays proportional to the library.
    std::vector<StoredTrack> inScope;
    for (const auto& row : allRows.value()) {
        if (scope.contains(row.location))
            inScope.push_back(row);
    }
    const ScanPlan plan = scan::planScan(inScope, found, scope);
    // Returns before any progress is shown, a folder is marked or the after-scan step is called;
    // issues from the walk are still passed on.
    if (plan.changesNothing()) {
        ScanSummary summary;
        summary.issues = found.issues();
        return summary;
    }
    setProgress({ScanPhase::walking, 0, 0, std::nullopt});
    QStringList toMark;
    for (const QString& root : roots) {
        // With "/m" and "/n" in the library and a target "/m/a", only "/m" is marked, although
        // just a part of it was looked at.
        const bool holds = std::any_of(targets.cbegin(), targets.cend(), [&](const QString& t) {
            return t == root || scan::liesWithin(t, root);
        });
        if (holds)
            toMark.append(root);
    }
    auto summary = job.run(plan, found, toMark);
    if (!summary.ok())
        return summary;
    const ScanSummary& s = summary.value();
    // Upgrades alone do not call the after-scan step here, but they are writes, so wroteAnything
    // still has their debt cleared.
    if (auto completed = completeJob(s.added + s.updated + s.removed > 0, wroteAnything(s));
        !completed.ok())
        return completed.error();
    return summary;
}

// Deletes the folder and its tracks in the database, then has the callback unlink it. Files on
// disk are not touched.
Result<void> LibraryScanner::removeFolderJob(std::int64_t id) {
    if (auto settled = settleOwed(); !settled.ok())
        return settled.error();
    Job job(*this);
    // One transaction: a removal cut short leaves the folder with its tracks, or neither.
    const auto removed = job.db([&](Connection& c) {
        return c.transaction([&]() -> std::optional<QString> {
            std::optional<QString> path;
            c.query("SELECT path FROM library_folders WHERE id = ?", {id},
                    [&](SQLite::Statement& s) { path = db::columnText(s, 0); });
            // An unknown id changes nothing and ends as a success, so removing a folder twice does
            // no harm.
            if (!path)
                return std::nullopt;
            // Deleted before the folders are read again, so that remaining holds only the others.
            db::deleteRows<db::LibraryFoldersTable>(c, "id = ?", {id});
            const auto remaining = readFolders(c);
            QStringList ids;
            for (const auto& row : readTracks(c)) {
                if (!scan::liesWithin(row.location, *path))
                    continue;
                // Library folders may overlap. With "/m" and "/m/a" stored, removing "/m/a"
                // deletes no track, and removing "/m" keeps those below "/m/a".
                const bool kept =
                    std::any_of(remaining.cbegin(), remaining.cend(), [&](const auto& f) {
                        return scan::liesWithin(row.location, f.path);
                    });
                if (!kept)
                    ids.append(row.id);
            }
            scan::deleteTracks(c, ids);
            scan::removeOrphans(c);
            // Noted in the same transaction, so if the program stops before the callback,
            // settleOwed calls it later.
            scan::oweUnlinking(c, *path);
            return path;
        });
    });
    if (!removed.ok())
        return removed.error();
    if (!removed.value())
        return {};
    reach(ScanCheckpoint::folderRemoved);
    return unlinkRemovedFolder(*removed.value());
}

void LibraryScanner::addFolder(const QString& path, QObject* receiver, Reply<AddedFolder> done) {
    // The lambda holds copies, because this call returns before the job runs.
    enqueue([this, path] { return addFolderJob(path); }, receiver, std::move(done));
}

void LibraryScanner::rescanAll(QObject* receiver, Reply<ScanSummary> done) {
    enqueue([this] { return rescanJob(); }, receiver, std::move(done));
}

void LibraryScanner::refreshPaths(const QStringList& paths, QObject* receiver,
                                  Reply<ScanSummary> done) {
    enqueue([this, paths] { return refreshJob(paths); }, receiver, std::move(done));
}

void LibraryScanner::removeFolder(std::int64_t id, QObject* receiver, Reply<void> done) {
    enqueue([this, id] { return removeFolderJob(id); }, receiver, std::move(done));
}

void LibraryScanner::finishInterrupted(QObject* receiver, Reply<bool> done) {
    // The job itself is the settling that the others begin with; the reply is true when something
    // was owed.
    enqueue([this] { return settleOwed(); }, receiver, std::move(done));
}

Result<AddedFolder> LibraryScanner::addFolderAndWait(const QString& path) {
    // References are enough here, since the caller waits until the job has ended.
    return enqueueAndWait([&] { return addFolderJob(path); });
}

Result<ScanSummary> LibraryScanner::rescanAllAndWait() {
    return enqueueAndWait([&] { return rescanJob(); });
}

Result<ScanSummary> LibraryScanner::refreshPathsAndWait(const QStringList& paths) {
    return enqueueAndWait([&] { return refreshJob(paths); });
}

Result<void> LibraryScanner::removeFolderAndWait(std::int64_t id) {
    return enqueueAndWait([&] { return removeFolderJob(id); });
}

Subscription LibraryScanner::watchFolders(QObject* receiver,
                                          StreamSink<std::vector<LibraryFolder>> onValue) {
    // Watches the table that adding, removing and marking folders write to, so changed scan times
    // matter here as well as changed paths.
    return database_.watch<std::vector<LibraryFolder>>({"library_folders"}, readFolders, receiver,
                                                       std::move(onValue));
}

void LibraryScanner::folders(QObject* receiver, Reply<std::vector<LibraryFolder>> done) {
    // Goes straight to the database worker and not through the job queue, so it need not wait for
    // a running scan to end.
    database_.run([](Connection& c) { return readFolders(c); }, receiver, std::move(done));
}

}  // namespace lumora
