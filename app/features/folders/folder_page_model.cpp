/*
 * Drives the folder page: breadcrumbs, subfolders, own tracks, summary, menu and playback for one
 * path, where an empty path stands for the list of library folders. bind() supplies the services,
 * and watch() picks the queries for the current path and listens to them. Every revision leads to
 * refresh(), which rebuilds the shown state from whatever answers are present and emits changed.
 * That signal also passes the track ids on to playback.
 */
#include "features/folders/folder_page_model.h"

#include "core/service_container.h"
#include "features/library/collection_format.h"
#include "features/library/page_menu.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QQmlEngine>

namespace lumora::folders {
namespace {

// The menu is built with these keys and triggerMenuItem() compares against them, so both sides
// must use the same constants.
const QString kFolderMenuPlayKey = QStringLiteral("folder-menu-play");
const QString kFolderMenuShuffleKey = QStringLiteral("folder-menu-shuffle");

}  // namespace

QString folderContextId(const QString& path) {
    return QStringLiteral("folder:") + path;
}

// ---- BreadcrumbModel

void BreadcrumbModel::setCrumbs(const QList<Breadcrumb>& crumbs, const QString& openPath) {
    std::vector<Chip> next;
    next.reserve(static_cast<std::size_t>(crumbs.size()));
    // The chip whose path equals the open one is marked selected; openPath has to be spelled as
    // breadcrumbsFor() builds it, without a trailing separator.
    for (const Breadcrumb& crumb : crumbs)
        next.push_back({crumb, crumb.path == openPath});
    // Rows are keyed by path because labels can repeat, as in "/music/Rock/Rock".
    replaceRows(chips_, next, [](const Chip& chip) -> const QString& { return chip.crumb.path; });
}

int BreadcrumbModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(chips_.size());
}

QVariant BreadcrumbModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes, so the element access below stays in
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Chip& chip = chips_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case LabelRole:
            return chip.crumb.label;
        case PathRole:
            return chip.crumb.path;
        case SelectedRole:
            return chip.selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> BreadcrumbModel::roleNames() const {
    return {{LabelRole, "label"}, {PathRole, "path"}, {SelectedRole, "selected"}};
}

// ---- FolderNodeModel

void FolderNodeModel::setNodes(const QList<FolderNode>& nodes) {
    replaceRows(nodes_, std::vector<FolderNode>(nodes.begin(), nodes.end()),
                [](const FolderNode& node) -> const QString& { return node.path; });
}

// The subtitle is a function of the song count, called when a view asks for the role. Replacing it
// changes no row data, so the rows have to be announced as changed for views to ask again.
void FolderNodeModel::setSubtitle(std::function<QString(int)> subtitle) {
    subtitle_ = std::move(subtitle);
    // With no rows there would be no valid first and last index to report.
    if (!nodes_.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SubtitleRole});
}

int FolderNodeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(nodes_.size());
}

QVariant FolderNodeModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const FolderNode& node = nodes_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return QStringLiteral("folder-") + node.path;
        case PathRole:
            return node.path;
        case NameRole:
            return node.name;
        case SubtitleRole:
            // Empty until a subtitle function has been set.
            return subtitle_ ? subtitle_(node.trackCount) : QString();
        default:
            return {};
    }
}

QHash<int, QByteArray> FolderNodeModel::roleNames() const {
    return {
        {KeyRole, "key"}, {PathRole, "path"}, {NameRole, "name"}, {SubtitleRole, "folderSubtitle"}};
}

// ---- FolderPageModel

FolderPageModel::FolderPageModel(QObject* parent)
    : QObject(parent),
      crumbs_(new BreadcrumbModel(this)),
      folders_(new FolderNodeModel(this)),
      tracks_(new ui::TrackListModel(this)),
      content_(new ui::SectionListModel(this)) {
    // The order of these calls is the order on the page: subfolders first, then the folder's own
    // tracks.
    content_->appendSection(folders_, QStringLiteral("folder"));
    content_->appendSection(tracks_, QStringLiteral("track"));

    playback_ = new library::CollectionPlayback(this);
    // Playback depends on both signals: a new path changes the context and title, a refresh
    // changes the ids.
    for (auto signal : {&FolderPageModel::pathChanged, &FolderPageModel::changed})
        connect(this, signal, this, &FolderPageModel::followPlayback);
}

FolderPageModel::~FolderPageModel() = default;

// QML has assigned the declared properties by now, so a path set in markup is already in path_
// when bind() starts watching.
void FolderPageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void FolderPageModel::bind(ServiceContainer& services) {
    if (services_)
        return;
    services_ = &services;
    playback_->bind(services);
    entries_ = &services.get<FolderEntries>();
    tracks_->bind(ui::TrackViewSources::from(services));
    // The language is optional; without it the texts come from a default AppLocalizations.
    if (services.isDeclared<l10n::LanguageController>()) {
        language_ = &services.get<l10n::LanguageController>();
        connect(language_, &l10n::LanguageController::languageChanged, this, [this] {
            // The subtitle function holds its own copy of the old texts, so it must be rebuilt;
            // refresh() then renews the summary.
            folders_->setSubtitle(foldersSubtitle());
            refresh();
        });
    }
    // Picks up a path set before binding, when watch() returned early for lack of entries_.
    watch();
}

void FolderPageModel::setPath(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    emit pathChanged();
    // Ends in refresh(), whose changed signal gives playback the ids that belong to the new path.
    watch();
}

void FolderPageModel::followPlayback() {
    playback_->setTrackIds(allIds_);
    playback_->setContext(QStringLiteral("queue"), contextId(), title());
}

QString FolderPageModel::title() const {
    return path_.isEmpty() ? QString() : lastSegment(path_);
}

QAbstractItemModel* FolderPageModel::crumbs() const {
    return crumbs_;
}

ui::SectionListModel* FolderPageModel::content() const {
    return content_;
}

template <class Q>
void FolderPageModel::follow(const std::shared_ptr<Q>& query) {
    // The query is null for the contents and track ids of an empty path. The listener hangs on
    // watchContext_, not on this model, so that watch() can drop it.
    if (query)
        query->revision().listen(watchContext_, [this](int) { refresh(); });
}

void FolderPageModel::watch() {
    if (!entries_)
        return;
    // Deleting the context cuts the listeners of the previous path; otherwise each path change
    // would add another set and multiply the refreshes.
    delete watchContext_;
    watchContext_ = new QObject(this);
    tracks_->setPlayContext(QStringLiteral("queue"), folderContextId(path_), title());
    // The roots are needed inside a folder too, since the breadcrumbs start from them. The old
    // pointer is still held while the new one is fetched, so the existing read is reused.
    roots_ = entries_->roots();
    if (path_.isEmpty()) {
        // Releasing both pointers keeps the last folder's answers from showing on the list of
        // library folders.
        contents_.reset();
        below_.reset();
    } else {
        contents_ = entries_->contents(path_);
        below_ = entries_->trackIdsBelow(path_);
    }
    folders_->setSubtitle(foldersSubtitle());
    follow(roots_);
    follow(contents_);
    follow(below_);
    // A query shared with another reader may already have its answer and signal nothing more, so
    // the page is filled at once.
    refresh();
}

std::function<QString(int)> FolderPageModel::foldersSubtitle() const {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    const QString folder = l10n.text("folderPage.folder");
    // The localizations and the folder word are captured by value, so the function stays valid
    // after this call but keeps its language until it is replaced.
    return [l10n, folder](int songs) {
        return library::joinMeta(QStringList{folder, library::songCountText(l10n, songs)});
    };
}

void FolderPageModel::refresh() {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();

    // A value not yet known, or a failed read, counts as empty.
    const QList<FolderNode> rootNodes =
        roots_ && roots_->value() ? *roots_->value() : QList<FolderNode>();
    QStringList rootPaths;
    for (const FolderNode& node : rootNodes)
        rootPaths << node.path;
    // Until the roots are known no crumb can be built; their answer triggers another refresh, and
    // the crumbs appear then.
    crumbs_->setCrumbs(path_.isEmpty() ? QList<Breadcrumb>() : breadcrumbsFor(path_, rootPaths),
                       path_);

    // A read not yet answered, or failed, counts as empty.
    const FolderContents contents =
        contents_ && contents_->value() ? *contents_->value() : FolderContents();
    // Without a path the library folders themselves are the rows.
    const QList<FolderNode> nodes = path_.isEmpty() ? rootNodes : contents.children;
    const QList<Track>& own = contents.tracks;
    // Refreshes come with every change of either read: lists that are still the same
    // answers are not gone over again.
    const auto same = [](const auto& a, const auto& b) {
        // Compares buffers, not elements: copies of one QList share their data, so equal address
        // and size mean the same answer. The shown lists keep their buffer alive, so a different
        // answer cannot turn up at the same address. An equal list in a new buffer counts as
        // changed.
        return a.constData() == b.constData() && a.size() == b.size();
    };
    if (!same(nodes, shownNodes_)) {
        folders_->setNodes(nodes);
        shownNodes_ = nodes;
    }
    if (!same(own, shownOwn_)) {
        tracks_->setTracks(own);
        shownOwn_ = own;
    }
    const FolderTrackIds below = below_ && below_->value() ? *below_->value() : FolderTrackIds();
    allIds_ = below.ids;
    // The two counts differ in reach: folders are the direct subfolders, while songs include
    // everything below. A folder with 2 subfolders, 3 songs of its own and 40 further down shows 2
    // and 43.
    QStringList parts{l10n.count("folder.playlistSummary.folders",
                                 static_cast<int>(contents.children.size())),
                      library::songCountText(l10n, allIds_.size())};
    // The duration comes from the same read as the ids, so it is left out while there are none.
    if (!allIds_.isEmpty())
        parts << library::formatTotalDuration(l10n, below.duration);

    // Follows the read that fills the rows. The one for all tracks below is not counted, so the
    // rows need not wait for the totals.
    const bool loading =
        path_.isEmpty() ? roots_ && roots_->loading() : contents_ && contents_->loading();
    const bool empty = nodes.isEmpty() && own.isEmpty();
    summary_ = library::joinMeta(parts);
    loading_ = loading;
    // The empty text waits for loading to end, so a folder still being read is not called empty.
    showsEmpty_ = empty && !loading;
    // Emitted last, after all fields are set, because slots such as followPlayback() read them at
    // once.
    emit changed();
}

bool FolderPageModel::showsColumns(qreal width) const {
    return ui::TrackListModel::showsColumns(width);
}

QVariantList FolderPageModel::menuItems() const {
    // With no known track below the folder there is nothing to play, so the menu has no items.
    if (allIds_.isEmpty())
        return {};
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    return library::menuItemsOf(l10n,
                                {{"play_arrow", "folderPage.playFolder", kFolderMenuPlayKey},
                                 {"shuffle", "collection.shufflePlay", kFolderMenuShuffleKey}});
}

void FolderPageModel::triggerMenuItem(const QString& key) {
    // The key is checked against the menu as it stands now: a click that arrives after the ids
    // have gone does nothing.
    if (!library::holdsMenuItem(menuItems(), key))
        return;
    if (key == kFolderMenuPlayKey)
        playback_->play();
    else if (key == kFolderMenuShuffleKey)
        playback_->shufflePlay();
}

QString FolderPageModel::emptyText() const {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    // An empty path means that no library folder is listed, which needs a different text from a
    // folder with nothing in it.
    return l10n.text(path_.isEmpty() ? "folderPage.noFolders" : "folderPage.empty");
}

}  // namespace lumora::folders
