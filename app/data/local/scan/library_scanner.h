#pragma once

#include "core/serial_worker.h"
#include "data/hanviet/han_viet_converter.h"
#include "data/local/db/app_database.h"
#include "data/local/scan/raw_tags.h"
#include "data/local/scan/scan_name_index.h"
#include "data/local/scan/scan_types.h"
#include "domain/async.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora {

// The points a job passes between its writes, in order; a test stops a job at one
// (Options::checkpoint) to see that the next job finishes what it left.
enum class ScanCheckpoint {
    batchStored,         // a batch of files is committed (once per batch)
    filesStored,         // every file is stored; the finishing has not begun
    tracksDeleted,       // the finishing's steps, each once it is committed
    orphansRemoved,
    albumsRecomputed,
    artistsRecomputed,
    readingsStored,
    searchTextsRebuilt,
    foldersMarked,       // the scanned folders carry the scan's time
    afterScanDone,       // the after-scan step (the folder playlists) has run
    folderRemoved,       // a removal is committed; its playlists are not unlinked yet
};

// Keeps the library database in step with the audio files under the library folders.
// Four jobs (add a folder, rescan everything, refresh changed paths, remove a folder)
// run one after another on the scanner's own worker; a failed job never stops the ones
// queued after it, and each caller receives its own job's result. A job whose writes were
// cut short before its finishing (owed_steps.h) is finished by the next job of any kind,
// or by finishInterrupted() at start-up, even when no file changed. A job that fails while
// its progress shows it running ends that progress as failed.
class LibraryScanner : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::function<QString()> artworkDir;       // the "artwork" cache folder
        std::shared_ptr<ScanNameIndex> nameIndex;  // none: no readings, no reindex
        std::function<std::shared_ptr<const HanVietConverter>()> hanVietLoader;  // may give none
        std::function<void()> afterScan;                      // errors are ignored
        std::function<void(const QString&)> onFolderRemoved;  // errors are ignored
        std::function<std::int64_t()> clockMs;                // default: the system clock
        // Reads one file's tags on a pool thread; none when they cannot be read.
        // Default: TagReader::readOne.
        std::function<std::optional<scan::RawTags>(const QString&)> readTags;
        int batchSize = 24;
        // Called on the scanner's worker at each point a job passes (tests).
        std::function<void(ScanCheckpoint)> checkpoint;
    };

    LibraryScanner(AppDatabase& database, Options options, QObject* parent = nullptr);
    // Lets the queued jobs finish.
    ~LibraryScanner() override;

    // Answers the folder's id with the summary of its scan.
    void addFolder(const QString& path, QObject* receiver, Reply<AddedFolder> done);
    void rescanAll(QObject* receiver, Reply<ScanSummary> done);
    void refreshPaths(const QStringList& paths, QObject* receiver, Reply<ScanSummary> done);
    void removeFolder(std::int64_t id, QObject* receiver, Reply<void> done);
    // Runs what a job cut short left owed; answers whether there was anything. Every other
    // job does this first as well.
    void finishInterrupted(QObject* receiver, Reply<bool> done);

    // The same jobs, waited for: for tools, tests and benchmarks, never the UI thread.
    Result<AddedFolder> addFolderAndWait(const QString& path);
    Result<ScanSummary> rescanAllAndWait();
    Result<ScanSummary> refreshPathsAndWait(const QStringList& paths);
    Result<void> removeFolderAndWait(std::int64_t id);

    // The library folders in stored order, again after every change of their table.
    Subscription watchFolders(QObject* receiver, StreamSink<std::vector<LibraryFolder>> onValue);
    // The library folders once, in stored order.
    void folders(QObject* receiver, Reply<std::vector<LibraryFolder>> done);

    // The latest progress of the running job (any thread).
    ScanProgress progress() const;
    // The last value announced through progressChanged (UI thread): a listener that starts
    // from it and follows the signal sees every value in order.
    const ScanProgress& publishedProgress() const noexcept { return published_; }

    static QString normalizePath(const QString& path);

signals:
    void progressChanged(const lumora::ScanProgress& progress);

private:
    class Job;

    // Queues job (returning a Result) on the scanner's worker; done receives its result.
    template <class F, class Done>
    void enqueue(F job, QObject* receiver, Done done);
    template <class F>
    auto enqueueAndWait(F job) -> std::invoke_result_t<F&>;

    Result<AddedFolder> addFolderJob(const QString& path);
    Result<ScanSummary> rescanJob();
    Result<ScanSummary> refreshJob(const QStringList& paths);
    Result<void> removeFolderJob(std::int64_t id);
    // What a job cut short left owed, run before each job; true when there was anything.
    Result<bool> settleOwed();
    // Ends a job: the after-scan step when asked for, then, when the job wrote, its owed
    // finishing is cleared.
    Result<void> completeJob(bool afterScan, bool wrote);
    // The removed folder's playlists are unlinked, then the step is no longer owed.
    Result<void> unlinkRemovedFolder(const QString& path);
    void runAfterScan() noexcept;
    void reach(ScanCheckpoint point) const;
    void setProgress(const ScanProgress& progress);
    // After a failed job: a progress still running becomes failed.
    void endFailedProgress();

    AppDatabase& database_;
    Options options_;
    mutable std::mutex progressMutex_;
    ScanProgress progress_;
    ScanProgress published_;
    std::unique_ptr<SerialWorker> jobs_;
};

}  // namespace lumora
