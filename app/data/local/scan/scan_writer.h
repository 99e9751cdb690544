#pragma once

#include "core/result.h"
#include "data/hanviet/han_viet_converter.h"
#include "data/local/db/connection.h"
#include "data/local/scan/folder_walk.h"
#include "data/local/scan/raw_tags.h"
#include "data/local/scan/scan_name_index.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumora {
class AppDatabase;
}

namespace lumora::scan {

namespace detail {
struct KnownRows;
}

// One file ready to be stored: its tags (none when they could not be read: it is stored
// with values from its name) and its artwork.
struct PreparedFile {
    QString path;
    FileStat stat;
    std::optional<RawTags> tags;
    std::optional<QString> artwork;
};

// Stores a scan's files batch by batch on the database worker: one transaction per batch,
// in order, while the scan prepares the next ones. A batch that cannot be written keeps
// the ones queued behind it from being written, so the library holds exactly the batches
// before it.
class ScanWriter {
public:
    // How many batches may wait for the database worker.
    static constexpr std::size_t kBatchesAhead = 2;

    // owedGoneIds, when given: the first batch's transaction also records that the scan's
    // finishing is owed, with the gone tracks it is to delete (owed_steps.h). stored, when
    // given, is called on the caller's thread after each batch is known to be committed.
    ScanWriter(AppDatabase& database, std::int64_t nowMs,
               std::optional<QStringList> owedGoneIds = std::nullopt,
               std::function<void()> stored = {});
    // Waits for the batches still queued.
    ~ScanWriter();
    ScanWriter(const ScanWriter&) = delete;
    ScanWriter& operator=(const ScanWriter&) = delete;

    // Queues batch, then waits for the oldest ones beyond kBatchesAhead. The error is that
    // of the first batch that could not be written.
    Result<void> write(std::vector<PreparedFile> batch);
    // Waits for every queued batch.
    Result<void> finish();

    // The tracks stored by the batches waited for so far, and their albums.
    const QStringList& trackIds() const noexcept { return trackIds_; }
    const QSet<QString>& albumIds() const noexcept { return albumIds_; }

private:
    using Written = std::vector<std::pair<QString, QString>>;  // (track id, album id)

    Result<void> collectOldest();

    AppDatabase& database_;
    std::int64_t nowMs_;
    std::optional<QStringList> owedGoneIds_;  // cleared once the first batch is queued
    std::function<void()> stored_;
    std::shared_ptr<std::atomic<bool>> failed_;
    std::shared_ptr<detail::KnownRows> known_;
    std::deque<std::future<Result<Written>>> queued_;
    QStringList trackIds_;
    QSet<QString> albumIds_;
};

// Deletes the tracks with their credits and quality checks.
void deleteTracks(db::Connection& connection, const QStringList& ids);

// Deletes the albums, artists and playlist entries that nothing refers to any more.
void removeOrphans(db::Connection& connection);

// Stores the automatic Han-Viet readings of every artist and album and of the given tracks
// (none: of every track). Returns the artists whose reading it changed.
QStringList storeAutoReadings(db::Connection& connection, ScanNameIndex& index,
                              const HanVietConverter& converter,
                              const std::optional<QStringList>& trackIds, std::int64_t nowMs);

// The tracks that credit any of the artists, each once.
QStringList tracksCrediting(db::Connection& connection, const QStringList& artistIds);

}  // namespace lumora::scan
