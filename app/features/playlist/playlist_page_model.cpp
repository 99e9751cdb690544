/*
 * Feeds a playlist page: it follows one playlist by id and derives the name, meta line, artwork
 * and folder link from it. bind() is the centre. It runs when the id changes or when classBegin()
 * finds the services, drops the earlier subscriptions and makes new ones that all lead to
 * changed(). The getters compute their values on each read from the last playlist received, so
 * that one signal refreshes them all. The menu's rename, unlink and delete entries hand the
 * current playlist to PlaylistFlows.
 */
#include "features/playlist/playlist_page_model.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/service_container.h"
#include "domain/repositories.h"
#include "features/folder_flows/folder_playlist_texts.h"
#include "features/playlist/playlist_flows.h"
#include "features/quality/quality_actions.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/sheets/library_dialogs.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSet>

namespace lumora::features {

// Collects the artwork of the first four different albums in track order, or nothing at all.
// Tracks from albums A, A, B, C, D give A, B, C, D, while tracks from only three albums give an
// empty list, not three covers.
QList<ArtworkRef> playlistArtworkGrid(const QStringList& trackIds, const RecordMap<Track>& tracks,
                                      const QHash<QString, Album>& albums) {
    QList<ArtworkRef> taken;
    QSet<QString> seen;
    for (const QString& id : trackIds) {
        const auto track = tracks.find(id);
        // Tracks that are not in the map are passed over, as are those whose album is unknown.
        if (track == tracks.end())
            continue;
        const auto album = albums.find(track->albumId);
        if (album == albums.end() || seen.contains(album->id))
            continue;
        seen.insert(album->id);
        taken.append(album->artwork);
        if (taken.size() == 4)
            return taken;
    }
    return {};
}

// Seconds are cut, not rounded: 59 min 59 s reads "59 min". From 60 minutes on both parts are
// written, so 3725000 ms is 62 minutes and reads "1 hr 2 min", and a full hour reads "1 hr 0 min".
QString formatTotalDuration(const l10n::AppLocalizations& l10n, std::chrono::milliseconds total) {
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(total).count();
    const bool vi = l10n.isVietnamese();
    if (minutes < 60)
        return QStringLiteral("%1%2").arg(minutes).arg(vi ? QStringLiteral(" phút") : QStringLiteral(" min"));
    return QStringLiteral("%1%2%3%4")
        .arg(minutes / 60)
        .arg(vi ? QStringLiteral(" giờ ") : QStringLiteral(" hr "))
        .arg(minutes % 60)
        .arg(vi ? QStringLiteral(" phút") : QStringLiteral(" min"));
}

PlaylistPageModel::PlaylistPageModel(QObject* parent) : QObject(parent) {}

PlaylistPageModel::PlaylistPageModel(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(&services) {}

PlaylistPageModel::~PlaylistPageModel() = default;

void PlaylistPageModel::classBegin() {
    // A model constructed with its services keeps them.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this))) {
        services_ = &context->services();
        // QML calls classBegin() before it sets properties, so the id is normally still empty and
        // this only resets the state; setPlaylistId() then starts the watch.
        bind();
    }
}

void PlaylistPageModel::setPlaylistId(const QString& id) {
    if (id == id_)
        return;
    id_ = id;
    // Binding comes before the signal, so that getters read in response to changed() no longer see
    // the previous playlist.
    bind();
    emit changed();
}

void PlaylistPageModel::bind() {
    // This object is the context of the subscriptions below. Replacing it destroys the old one,
    // which ends the language connection made with it; otherwise each new id would add one more.
    listening_ = std::make_unique<QObject>();
    watch_.cancel();
    // Cleared together, so that a new id reads as loading and not as the playlist shown before.
    loaded_ = false;
    playlist_.reset();
    if (!services_ || id_.isEmpty())
        return;
    watch_ = services_->get<CatalogRepository>().watchPlaylist(
        id_, listening_.get(), [this](Result<std::optional<Playlist>> value) {
            // A failure keeps what was shown.
            if (!value.ok())
                return;
            // A successful reply may still hold no playlist. Then loading() and found() are both
            // false, which is how the page tells a missing playlist from one still on its way.
            loaded_ = true;
            playlist_ = std::move(value).value();
            emit changed();
        });
    // The new values are ignored because the getters read the entries afresh: tracks feed the
    // total time and the artwork grid, albums the grid.
    auto notify = [this](const auto&) { emit changed(); };
    services_->get<TracksByIdEntry>().holder().listen(listening_.get(), notify);
    services_->get<AlbumsByIdEntry>().holder().listen(listening_.get(), notify);
    services_->get<l10n::LanguageController>().connect(
        &services_->get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
        listening_.get(), [this] { emit changed(); });
}

std::optional<Playlist> PlaylistPageModel::playlist() const {
    return playlist_;
}

// True from the start and after each change of id, until the first successful reply.
bool PlaylistPageModel::loading() const {
    return !loaded_;
}

bool PlaylistPageModel::found() const {
    return playlist().has_value();
}

QString PlaylistPageModel::name() const {
    const auto p = playlist();
    return p ? p->name : QString();
}

QString PlaylistPageModel::meta() const {
    const auto p = playlist();
    if (!p || !services_)
        return {};
    const auto l10n = services_->get<l10n::LanguageController>().localizations();
    QStringList parts{l10n.text("playlists.page.kind"), songCountText(l10n, p->trackIds.size())};
    // An empty playlist shows no duration part.
    if (!p->trackIds.isEmpty()) {
        const auto& tracks = services_->get<TracksByIdEntry>().value();
        std::chrono::milliseconds total{0};
        for (const QString& id : p->trackIds) {
            // A track that is not found adds no time but is still in the song count: with three
            // ids and one unknown, three songs are shown with the time of two.
            if (const auto it = tracks.find(id); it != tracks.end())
                total += std::chrono::duration_cast<std::chrono::milliseconds>(it->duration);
        }
        parts.append(formatTotalDuration(l10n, total));
    }
    return parts.join(QStringLiteral(" · "));
}

QStringList PlaylistPageModel::trackIds() const {
    const auto p = playlist();
    return p ? p->trackIds : QStringList();
}

bool PlaylistPageModel::linked() const {
    const auto p = playlist();
    return p && p->linkedFolder.has_value();
}

// Empty both without a playlist and without a link; linked() tells whether there is one.
QString PlaylistPageModel::linkedFolder() const {
    const auto p = playlist();
    return p ? p->linkedFolder.value_or(QString()) : QString();
}

QString PlaylistPageModel::linkedFolderName() const {
    return linked() ? folderName(linkedFolder()) : QString();
}

QString PlaylistPageModel::artworkSeed() const {
    const auto p = playlist();
    return p ? p->artwork.seed : QString();
}

QString PlaylistPageModel::artworkPath() const {
    const auto p = playlist();
    return p ? p->artwork.uri.value_or(QString()) : QString();
}

QVariantList PlaylistPageModel::artworkGrid() const {
    const auto p = playlist();
    if (!p || !services_)
        return {};
    QVariantList grid;
    for (const ArtworkRef& art :
         playlistArtworkGrid(p->trackIds, services_->get<TracksByIdEntry>().value(),
                             services_->get<AlbumsByIdEntry>().value())) {
        grid.append(QVariantMap{{QStringLiteral("seed"), art.seed},
                                {QStringLiteral("path"), art.uri.value_or(QString())}});
    }
    return grid;
}

void PlaylistPageModel::showMenu(QObject* opener) {
    const auto p = playlist();
    if (!p || !services_)
        return;
    const auto l10n = services_->get<l10n::LanguageController>().localizations();
    // The entries run after this method has returned, when the page may be gone, so they check
    // this pointer first.
    QPointer<PlaylistPageModel> self(this);
    auto entry = [](const char* icon, bool outlined, QString label, const char* key,
                    std::function<void()> run) {
        ui::ActionItem item;
        item.icon = {QString::fromLatin1(icon), outlined};
        item.label = std::move(label);
        item.key = QString::fromLatin1(key);
        item.onTap = std::move(run);
        return item;
    };
    QList<ui::ActionItem> items;
    items << entry("edit", true, l10n.text("playlists.menu.rename"), "playlist-menu-rename",
                   [self] { if (self) self->rename(); });
    // Only a playlist with a linked folder offers to unlink it.
    if (p->linkedFolder) {
        items << entry("link_off", false, l10n.text("playlists.menu.unlink"),
                       "playlist-menu-unlink", [self] { if (self) self->unlink(); });
    }
    // The quality check is optional: its entry appears only when the queue is declared in the
    // container.
    if (services_->isDeclared<audio::QualityCheckQueue>()) {
        ui::ActionItem check = quality::qualityCheckAction(self, *services_, PlaylistScope{p->id});
        check.key = QStringLiteral("playlist-menu-check-quality");
        items << std::move(check);
    }
    items << entry("delete", true, l10n.text("playlists.menu.delete"), "playlist-menu-delete",
                   [self] { if (self) self->remove(); });
    // Without an opener the model itself takes that place.
    services_->get<ui::LibraryDialogs>().present(
        QStringLiteral("actionMenu"),
        new ui::ActionMenu(p->name, {}, std::nullopt, std::move(items), opener ? opener : this));
}

// Reads the playlist again at the tap, so a change that arrived while the menu was open is taken
// into account.
void PlaylistPageModel::rename() {
    if (const auto p = playlist(); p && services_)
        services_->get<PlaylistFlows>().renamePlaylist(this, *p);
}

void PlaylistPageModel::unlink() {
    if (const auto p = playlist(); p && services_)
        services_->get<PlaylistFlows>().unlinkFolder(this, p->id);
}

void PlaylistPageModel::remove() {
    const auto p = playlist();
    if (!p || !services_)
        return;
    // The answer comes after a dialog and a write, by which time the page may be closed.
    QPointer<PlaylistPageModel> self(this);
    ServiceContainer* services = services_;
    services_->get<PlaylistFlows>().deletePlaylist(this, *p, [self, services](bool deleted) {
        // Leaves for the tab's root only if the playlist is really deleted and this page still
        // exists; a user who has already left is not moved.
        if (deleted && self)
            services->get<shell::TypedNavigation>().goCurrentTabRoot();
    });
}

}  // namespace lumora::features
