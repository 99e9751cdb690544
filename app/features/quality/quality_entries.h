#pragma once

// The quality screens' entries over the stored lossless checks: a scope's verdict summary
// and statistics (read again after every successful analysis and every change of the
// queue's status, not after a failed track), the statistics of every scope of a kind,
// the suspicious results of a scope, a scope's name and the folders that can be checked.
// They hold no state of their own and write nothing.

#include "core/value_holder.h"
#include "data/providers/data_entries.h"
#include "domain/folders.h"
#include "domain/quality.h"
#include "features/folders/folder_entries.h"

#include <QObject>

#include <memory>
#include <optional>

namespace lumora {
class LibraryFoldersEntry;
class ServiceContainer;
}  // namespace lumora

namespace lumora::audio {
class QualityCheckQueue;
}

namespace lumora::quality {

using SummaryQuery = folders::RerunQuery<QualitySummary>;
using StatsQuery = folders::RerunQuery<QualityScopeStats>;
using ScopeStatsQuery = folders::RerunQuery<ScopeStatsList>;
using QualityFoldersQuery = folders::RerunQuery<QList<FolderNode>>;
using SuspiciousStream = StreamEntry<QList<StoredQualityCheck>>;

// A scope's suspicious list under a filter (none: every suspicious verdict).
struct SuspiciousKey {
    QualityScope scope;
    std::optional<LosslessVerdict> filter;

    friend bool operator==(const SuspiciousKey&, const SuspiciousKey&) = default;
};
size_t qHash(const SuspiciousKey& key, size_t seed = 0) noexcept;
QString toString(const SuspiciousKey& key);

// The last component of a folder path, a trailing "/" ignored; "/" for the root.
QString folderScopeName(const QString& path);

// The shown name of a scope, kept current: an album's title, a playlist's name, a
// folder's last component; none for the library and for an album or playlist not there.
class ScopeNameEntry final {
public:
    ScopeNameEntry(const QualityScope& scope, AlbumsByIdEntry& albums, PlaylistsEntry& playlists);
    ScopeNameEntry(const ScopeNameEntry&) = delete;
    ScopeNameEntry& operator=(const ScopeNameEntry&) = delete;

    ValueHolder<std::optional<QString>>& holder() noexcept { return holder_; }
    const std::optional<QString>& value() const noexcept { return holder_.value(); }

private:
    QObject context_;
    ValueHolder<std::optional<QString>> holder_;
};

struct QualityEntrySources {
    QualityCheckRepository& repository;
    audio::QualityCheckQueue& queue;
    CatalogRepository& catalog;
    TracksEntry& tracks;
    AlbumsEntry& albums;
    AlbumsByIdEntry& albumsById;
    PlaylistsEntry& playlists;
    LibraryFoldersEntry* libraryFolders = nullptr;  // none without a scanner
};

class QualityEntries final {
public:
    explicit QualityEntries(QualityEntrySources sources);
    QualityEntries(const QualityEntries&) = delete;
    QualityEntries& operator=(const QualityEntries&) = delete;
    ~QualityEntries();

    std::shared_ptr<SummaryQuery> summary(const QualityScope& scope);
    // Zero counts when the repository knows nothing of the scope.
    std::shared_ptr<StatsQuery> stats(const QualityScope& scope);
    // Kept once asked for: the stream stays subscribed.
    std::shared_ptr<SuspiciousStream> suspicious(const QualityScope& scope,
                                                 std::optional<LosslessVerdict> filter);
    // Kept once asked for.
    std::shared_ptr<ScopeNameEntry> scopeName(const QualityScope& scope);
    // Every album, folder or playlist with its statistics.
    std::shared_ptr<ScopeStatsQuery> scopeStats(QualityScopeKind kind);
    // Every library folder and subfolder holding a song that can be checked, by
    // lower-cased path.
    std::shared_ptr<QualityFoldersQuery> folders();

    // Reads the scope's summary and statistics again (after its results were deleted).
    void invalidate(const QualityScope& scope);

private:
    // Reruns run on each new done count or status of the queue while context lives.
    void followQueue(QObject* context, std::function<void()> rerun);

    QualityEntrySources sources_;
    EntryFamily<SummaryQuery, QualityScope> summaries_;
    EntryFamily<StatsQuery, QualityScope> stats_;
    EntryFamily<SuspiciousStream, SuspiciousKey> suspicious_;
    EntryFamily<ScopeNameEntry, QualityScope> names_;
    EntryFamily<ScopeStatsQuery, int> scopeStats_;
    EntryFamily<QualityFoldersQuery> folders_;
};

// Declares QualityEntries (after the library's data, scanner and quality services).
void declareQualityEntries(ServiceContainer& container);

}  // namespace lumora::quality
