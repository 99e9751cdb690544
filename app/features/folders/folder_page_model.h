#pragma once

// The folder page and the library's folders view (no path): the breadcrumb chips, the
// summary of everything below the folder, and the content as one list of subfolder rows
// then the folder's own track rows, all watched from the folder entries.
//
//   FolderPageModel { id: folder; path: page.path }
//   ListView { model: folder.content }       // rowKind "folder" or "track"
//   PlaybackActions { playback: folder.playback }

#include "features/folders/breadcrumbs.h"
#include "features/folders/folder_entries.h"
#include "ui/library/track_view_sources.h"

#include "features/library/collection_playback.h"
#include "ui/tracks/keyed_list_model.h"
#include "ui/tracks/section_list_model.h"

#include <QPointer>
#include <QQmlParserStatus>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {
class SectionListModel;
class TrackListModel;
}  // namespace lumora::ui

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::folders {

// "folder:" + path, the id of the play context of everything played from a folder.
QString folderContextId(const QString& path);

// The chips of the breadcrumb row after "Folders", diffed by path.
class BreadcrumbModel final : public ui::KeyedListModel {
    Q_OBJECT
public:
    enum Role { LabelRole = Qt::UserRole + 1, PathRole, SelectedRole };
    using KeyedListModel::KeyedListModel;

    void setCrumbs(const QList<Breadcrumb>& crumbs, const QString& openPath);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Chip {
        Breadcrumb crumb;
        bool selected = false;

        friend bool operator==(const Chip&, const Chip&) = default;
    };
    std::vector<Chip> chips_;
};

// Subfolder rows, diffed by path so a rescan keeps the scroll position.
class FolderNodeModel final : public ui::KeyedListModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 1, PathRole, NameRole, SubtitleRole };
    using KeyedListModel::KeyedListModel;

    void setNodes(const QList<FolderNode>& nodes);
    // "Folder · 3 songs" in the current language.
    void setSubtitle(std::function<QString(int songs)> subtitle);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<FolderNode> nodes_;
    std::function<QString(int)> subtitle_;
};

class FolderPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Empty: the library's folders.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY pathChanged FINAL)
    Q_PROPERTY(QAbstractItemModel* crumbs READ crumbs CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::SectionListModel* content READ content CONSTANT FINAL)
    // Every track below the folder, in folder order.
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY changed FINAL)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    // Nothing to list and nothing loading: the empty state shows.
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed FINAL)
    // Every track below the folder with the folder's play context, for the page's play
    // buttons and menu.
    Q_PROPERTY(lumora::library::CollectionPlayback* playback READ playback CONSTANT FINAL)
    // The page's own items at the head of the folder's menu, [{icon, label, key}]: play the
    // folder and shuffle play while it has tracks, else none. triggerMenuItem(key) runs one.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY changed FINAL)

public:
    explicit FolderPageModel(QObject* parent = nullptr);
    ~FolderPageModel() override;

    void bind(ServiceContainer& services);

    QString path() const { return path_; }
    void setPath(const QString& path);
    QString title() const;
    QString contextId() const { return folderContextId(path_); }
    QAbstractItemModel* crumbs() const;
    ui::SectionListModel* content() const;
    ui::TrackListModel* trackRows() const { return tracks_; }
    FolderNodeModel* folderRows() const { return folders_; }

    QStringList trackIds() const { return allIds_; }
    QString summaryText() const { return summary_; }
    bool loading() const noexcept { return loading_; }
    bool showsEmpty() const noexcept { return showsEmpty_; }
    QString emptyText() const;
    library::CollectionPlayback* playback() const noexcept { return playback_; }
    QVariantList menuItems() const;

    // Runs the menu item of that key; nothing for a key the menu does not hold now.
    Q_INVOKABLE void triggerMenuItem(const QString& key);
    // Track rows show their album and duration columns from this width.
    Q_INVOKABLE bool showsColumns(qreal width) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void pathChanged();
    void changed();

private:
    void watch();
    void refresh();
    std::function<QString(int)> foldersSubtitle() const;
    template <class Q>
    void follow(const std::shared_ptr<Q>& query);
    void followPlayback();

    ServiceContainer* services_ = nullptr;
    FolderEntries* entries_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QString path_;
    bool watching_ = false;
    std::shared_ptr<FolderNodesQuery> roots_;
    std::shared_ptr<FolderContentsQuery> contents_;
    std::shared_ptr<FolderTrackIdsQuery> below_;
    QObject* watchContext_ = nullptr;

    BreadcrumbModel* crumbs_;
    FolderNodeModel* folders_;
    ui::TrackListModel* tracks_;
    ui::SectionListModel* content_;
    // The answers last shown, told apart from new ones by their data.
    QList<FolderNode> shownNodes_;
    QList<Track> shownOwn_;
    QStringList allIds_;
    QString summary_;
    bool loading_ = false;
    bool showsEmpty_ = false;
    library::CollectionPlayback* playback_ = nullptr;
};

}  // namespace lumora::folders
