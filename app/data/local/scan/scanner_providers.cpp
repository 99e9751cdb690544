/*
 * Connects the library scanner to the rest of the application by declaring its service entries and
 * supplying the hooks it calls. Scanner signals and folder changes flow into value holders: the
 * folders entry watches the scanner, and the last scan time is derived from the folders entry. The
 * hooks after a scan and after a folder's removal pass work to the playlist repository and wait
 * for it. Each factory gets what it depends on from the container, which fixes the order of
 * creation.
 */
#include "data/local/scan/scanner_providers.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/hanviet/han_viet_converter.h"
#include "data/local/db/app_database.h"
#include "data/local/repositories/name_index.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace lumora {

namespace {

// Runs a playlist repository call from the scanner's worker and waits for its work. The
// repository queues that work on the database worker, so a no-op job queued after it
// returns once the work is done; the UI thread, which may itself be waiting for the scan,
// is not needed. Failures are logged on the UI thread and never fail the scan.
void runPlaylistStep(AppDatabase& database, const QString& failure,
                     const std::function<void(QObject*, Reply<void>)>& call) {
    // The message is copied into the callback, which may run after this function has returned.
    call(QCoreApplication::instance(), [failure](Result<void> result) {
        if (!result.ok())
            appLogger().warning(failure, result.error().message, {});
    });
    (void)database.runAndWait([](db::Connection&) {});
}

}  // namespace

bool NameIndexForScans::applyAutoHanViet(db::Connection& connection, NameEntityType type,
                                         const QString& key, const std::optional<QString>& reading,
                                         std::int64_t nowMs) {
    return NameIndex::applyAutoHanViet(connection, type, key, reading, nowMs);
}

void NameIndexForScans::reindex(db::Connection& connection,
                                const std::optional<QStringList>& trackIds) {
    // Artists and albums are always reindexed in full; the list of ids narrows the tracks only.
    NameIndex::reindexArtists(connection);
    NameIndex::reindexAlbums(connection);
    NameIndex::reindexTracks(connection, trackIds);
}

LibraryFoldersEntry::LibraryFoldersEntry(LibraryScanner& scanner)
    : WatchedEntry([&scanner](QObject* receiver, StreamSink<std::vector<LibraryFolder>> sink) {
          return scanner.watchFolders(receiver, std::move(sink));
      }) {}

// The holder starts with the value already published, so an entry made in the middle of a scan
// does not show idle until the next signal. Using context_ as the receiver ends the connection
// together with this entry.
ScanProgressEntry::ScanProgressEntry(LibraryScanner& scanner)
    : holder_(scanner.publishedProgress()) {
    QObject::connect(&scanner, &LibraryScanner::progressChanged, &context_,
                     [this](const ScanProgress& progress) { holder_.set(progress); });
}

QMetaObject::Connection ScanProgressEntry::listen(
    QObject* context, std::function<void(const ScanProgress&)> listener) {
    // The direct call has to come before the move, which leaves the function object without a
    // usable listener.
    listener(holder_.value());
    return holder_.listen(context, std::move(listener));
}

// Computed once from the folders present now, then again for each new list, so a removed folder's
// time stops counting.
LastScannedEntry::LastScannedEntry(LibraryFoldersEntry& folders)
    : holder_(latestOf(folders.value())) {
    folders.holder().listen(
        &context_, [this](const std::vector<LibraryFolder>& list) { holder_.set(latestOf(list)); });
}

std::optional<Instant> LastScannedEntry::latestOf(const std::vector<LibraryFolder>& folders) {
    std::optional<std::int64_t> latest;
    for (const LibraryFolder& folder : folders) {
        // Folders never scanned are passed over: with none, 1000 and 3000 the result is 3000. If
        // no folder has a time, the result is none and not the epoch.
        if (folder.lastScannedAtMs && (!latest || *folder.lastScannedAtMs > *latest))
            latest = folder.lastScannedAtMs;
    }
    if (!latest)
        return std::nullopt;
    return Instant::fromUtcMsecs(*latest);
}

LibraryAutoUpdateEntry::LibraryAutoUpdateEntry(LibraryScanner& scanner,
                                               std::function<bool()> scanOnStartup)
    : updater_(std::make_unique<LibraryAutoUpdater>(scanner, std::move(scanOnStartup))) {}

void LibraryAutoUpdateEntry::frameRendered() {
    updater_->run();
}

QString defaultArtworkDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("artwork"));
}

// The options are captured by value, since the factory can run after this function has returned.
void declareScannerEntries(ServiceContainer& container, ScannerEntryOptions options) {
    container.declare<LibraryScanner>([options](ServiceContainer& c) {
        AppDatabase& database = c.get<AppDatabase>();
        // Resolved here, on the UI thread: the scan's steps run on the scanner's worker,
        // where the container must not be touched. Made before the scanner, the repository
        // is released after it.
        PlaylistRepository& playlists = c.get<PlaylistRepository>();
        LibraryScanner::Options scan;
        scan.artworkDir = options.artworkDir;
        // An empty function object counts as not given. The default is passed on as a function
        // too, so the folder is looked up only when it is called.
        if (!scan.artworkDir)
            scan.artworkDir = defaultArtworkDir;
        scan.nameIndex = std::make_shared<NameIndexForScans>();
        // Handed over as a loader, so declaring or creating the scanner does not itself load the
        // converter.
        scan.hanVietLoader = [] { return HanVietConverter::load(); };
        scan.clockMs = options.clockMs;
        scan.checkpoint = options.checkpoint;
        scan.afterScan = [&database, &playlists] {
            // Capturing by reference is enough for the inner function, because runPlaylistStep
            // calls it before returning; the outer one is kept by the scanner and refers to
            // services of the container.
            runPlaylistStep(database, QStringLiteral("Syncing the folder playlists failed"),
                            [&](QObject* receiver, Reply<void> done) {
                                playlists.syncFolderPlaylists(receiver, std::move(done));
                            });
        };
        scan.onFolderRemoved = [&database, &playlists](const QString& path) {
            runPlaylistStep(database, QStringLiteral("Unlinking the folder playlists failed"),
                            [&](QObject* receiver, Reply<void> done) {
                                playlists.unlinkFoldersUnder(path, receiver, std::move(done));
                            });
        };
        return std::make_unique<LibraryScanner>(database, std::move(scan));
    });
    container.declare<LibraryFoldersEntry>([](ServiceContainer& c) {
        return std::make_unique<LibraryFoldersEntry>(c.get<LibraryScanner>());
    });
    container.declare<ScanProgressEntry>([](ServiceContainer& c) {
        return std::make_unique<ScanProgressEntry>(c.get<LibraryScanner>());
    });
    container.declare<LastScannedEntry>([](ServiceContainer& c) {
        return std::make_unique<LastScannedEntry>(c.get<LibraryFoldersEntry>());
    });
    container.declare<LibraryAutoUpdateEntry>([](ServiceContainer& c) {
        // A plain pointer will do, as the entry lives no longer than the container that owns it.
        ServiceContainer* services = &c;
        // Read when the updater runs, so a change made before the first frame counts.
        return std::make_unique<LibraryAutoUpdateEntry>(c.get<LibraryScanner>(), [services] {
            const auto& value = services->get<settings::SettingsState>()
                                    .notifier(settings::SettingRow::scanOnStartup)
                                    .value();
            // A setting that yields no boolean counts as on, so the start-up scan then runs.
            return settings::asBool(value).value_or(true);
        });
    });
}

}  // namespace lumora
