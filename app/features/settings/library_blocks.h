#pragma once

#include "data/local/scan/scan_types.h"
#include "domain/folders.h"
#include "domain/track.h"
#include "ui/tracks/keyed_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// How many library tracks lie inside each folder, at any depth, by folder id; a track
// under two nested library folders counts for both. Paths split as the style has it.
std::map<std::int64_t, int> folderTrackCounts(const std::vector<LibraryFolder>& folders,
                                              const QList<Track>& tracks,
                                              PathStyle style = platform::kNativePathStyle);

// folderTrackCountsProvider: the counts, made anew when the folders change and moved by
// the tracks each publication of the track map changed (a scan batch costs what it
// changed, not a pass over the library). The blocks of a page share one
// (FolderTrackCountsShare), so a change counts once.
class FolderTrackCountsEntry final : public QObject {
    Q_OBJECT

public:
    explicit FolderTrackCountsEntry(ServiceContainer& services, QObject* parent = nullptr);

    const std::map<std::int64_t, int>& value() const noexcept { return counts_; }
    // How many times every track has been counted.
    int countings() const noexcept { return countings_; }

signals:
    void changed();

private:
    void recompute();
    void followFolders();
    void followTracks();
    void publish();

    ServiceContainer& services_;
    std::vector<LibraryFolder> folders_;
    std::optional<FolderCounter> counter_;
    std::uint64_t tracksSeen_ = 0;
    std::map<std::int64_t, int> counts_;
    int countings_ = 0;
};

// The one FolderTrackCountsEntry of the container: made when a block first reads it and
// dropped when the last block that reads it goes.
class FolderTrackCountsShare final {
public:
    explicit FolderTrackCountsShare(ServiceContainer& services) : services_(services) {}
    FolderTrackCountsShare(const FolderTrackCountsShare&) = delete;
    FolderTrackCountsShare& operator=(const FolderTrackCountsShare&) = delete;

    std::shared_ptr<FolderTrackCountsEntry> read();
    // The entry while a block reads it; null otherwise (nothing is made).
    std::shared_ptr<FolderTrackCountsEntry> find() const { return entry_.lock(); }

private:
    ServiceContainer& services_;
    std::weak_ptr<FolderTrackCountsEntry> entry_;
};

struct LibraryFolderRow {
    std::int64_t id = 0;
    QString path{};
    QString countText{};

    friend bool operator==(const LibraryFolderRow&, const LibraryFolderRow&) = default;
};

// "Last scanned: Dec 16, 2026 14:05" in the local time zone, or "Not scanned yet".
QString lastScannedText(const std::optional<qint64>& epochMs, bool vietnamese);

// The library page's blocks (QML: LibraryBlocksModel): the folders with their counts,
// whether a scan runs, the last scan, and the folder actions. Removing a folder asks
// first; adding and rescanning run the library's own flows. A block that shows no counts
// sets counts to false and reads none (its rows' count texts stay empty).
class LibraryBlocksModel : public ui::KeyedListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool counts READ counts WRITE setCounts NOTIFY countsChanged FINAL)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed FINAL)
    Q_PROPERTY(bool hasFolders READ hasFolders NOTIFY changed FINAL)
    Q_PROPERTY(QString lastScanned READ lastScanned NOTIFY changed FINAL)

public:
    enum Role { FolderIdRole = Qt::UserRole + 1, PathRole, CountTextRole };

    explicit LibraryBlocksModel(QObject* parent = nullptr);
    ~LibraryBlocksModel() override;

    void bind(ServiceContainer& services);

    bool counts() const noexcept { return wantsCounts_; }
    void setCounts(bool counts);
    bool scanning() const;
    bool hasFolders() const noexcept { return !rows_.empty(); }
    QString lastScanned() const;
    const std::vector<LibraryFolderRow>& rows() const noexcept { return rows_; }

    // Asks, then removes the folder from the library (its files stay).
    Q_INVOKABLE void remove(QObject* opener, qint64 folderId);
    Q_INVOKABLE void showMenu(QObject* opener, const QString& path);
    Q_INVOKABLE void addFolder(QObject* opener);
    Q_INVOKABLE void rescan(QObject* opener);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    void countsChanged();

private:
    void rebuild();
    void followCounts();

    ServiceContainer* services_ = nullptr;
    bool scanner_ = false;  // bound to a container with a library scanner
    bool wantsCounts_ = true;
    std::shared_ptr<FolderTrackCountsEntry> counts_;
    std::vector<LibraryFolderRow> rows_;
};

}  // namespace lumora::settings_views
