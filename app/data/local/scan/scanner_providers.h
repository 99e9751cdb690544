#pragma once

// The service entries of the library scanner: the scanner itself, the library folders,
// the scan progress, the last scan time and the start-up updater. All live as long as the
// container.

#include "core/value_holder.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/library_watcher.h"
#include "data/local/scan/scan_name_index.h"
#include "data/providers/data_entries.h"
#include "domain/instant.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class ServiceContainer;

// The scan's side of the repositories' name index: automatic readings and search texts.
class NameIndexForScans final : public ScanNameIndex {
public:
    bool applyAutoHanViet(db::Connection& connection, NameEntityType type, const QString& key,
                          const std::optional<QString>& reading, std::int64_t nowMs) override;
    void reindex(db::Connection& connection, const std::optional<QStringList>& trackIds) override;
};

// The library folders in stored order, kept current (each scan's time included).
class LibraryFoldersEntry final : public WatchedEntry<std::vector<LibraryFolder>> {
public:
    explicit LibraryFoldersEntry(LibraryScanner& scanner);
};

// The scan progress: the value the scanner last announced, then each new one.
class ScanProgressEntry final {
public:
    explicit ScanProgressEntry(LibraryScanner& scanner);
    ScanProgressEntry(const ScanProgressEntry&) = delete;
    ScanProgressEntry& operator=(const ScanProgressEntry&) = delete;

    ValueHolder<ScanProgress>& holder() noexcept { return holder_; }
    const ScanProgress& value() const noexcept { return holder_.value(); }
    // Calls listener with the current value at once, then with every later value while
    // context lives.
    QMetaObject::Connection listen(QObject* context,
                                   std::function<void(const ScanProgress&)> listener);

private:
    QObject context_;
    ValueHolder<ScanProgress> holder_;
};

// The latest scan time among the library folders; none while no folder was scanned or the
// folders have not loaded.
class LastScannedEntry final {
public:
    explicit LastScannedEntry(LibraryFoldersEntry& folders);
    LastScannedEntry(const LastScannedEntry&) = delete;
    LastScannedEntry& operator=(const LastScannedEntry&) = delete;

    ValueHolder<std::optional<Instant>>& holder() noexcept { return holder_; }
    const std::optional<Instant>& value() const noexcept { return holder_.value(); }

    static std::optional<Instant> latestOf(const std::vector<LibraryFolder>& folders);

private:
    QObject context_;
    ValueHolder<std::optional<Instant>> holder_;
};

// The start-up updater. The application root calls frameRendered() once it has drawn its
// first frame; that runs the updater (a start-up rescan when the setting asks for one,
// then the watcher). Later calls do nothing.
class LibraryAutoUpdateEntry final {
public:
    LibraryAutoUpdateEntry(LibraryScanner& scanner, std::function<bool()> scanOnStartup);

    void frameRendered();
    LibraryAutoUpdater& updater() noexcept { return *updater_; }

private:
    std::unique_ptr<LibraryAutoUpdater> updater_;
};

struct ScannerEntryOptions {
    // Where embedded pictures are cached; default: "artwork" in the per-user
    // application-support folder.
    std::function<QString()> artworkDir;
    std::function<std::int64_t()> clockMs;  // default: the system clock
    std::function<void(ScanCheckpoint)> checkpoint;  // tests: see LibraryScanner::Options
};

QString defaultArtworkDir();

// Needs the database entry of declareLibraryDataEntries, the playlist repository of
// declareRepositoryEntries and, for the updater, the settings of declareSettingsServices.
void declareScannerEntries(ServiceContainer& container, ScannerEntryOptions options = {});

}  // namespace lumora
