/*
 * Builds the track menu's built-in actions as records of small functions and declares the services
 * that hold them. Each record answers for its icon and label, and where needed for its visibility
 * and highlight, from the context of the track the menu was opened on; its run function then
 * fetches the service it needs from the container it is handed. Because those lookups happen at
 * run time, building the list does not need the player, repositories or navigation to exist yet.
 * Results of writes come back through callbacks, which report failures to the user.
 */
#include "shell/default_track_actions.h"

#include "audio/engine/engine_player_controller.h"
#include "core/log_categories.h"
#include "core/service_container.h"
#include "domain/repositories.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"
#include "ui/sheets/notices.h"
#include "ui/tracks/show_in_folder.h"

namespace lumora::shell {

using ui::ActionIcon;
using ui::TrackAction;
using ui::TrackActionContext;
using ui::TrackMenuView;
using Localizations = l10n::AppLocalizations;

namespace {

ActionIcon icon(const char* name, bool outlined = false) {
    return {QString::fromLatin1(name), outlined};
}

engine::EnginePlayerController& player(ServiceContainer& services) {
    return services.get<engine::EnginePlayerController>();
}

// Runs the menu owner's optional hook. The album and artist actions call it before they open their
// page, so the owner gets to react first.
void navigateAway(const TrackActionContext& context) {
    if (context.onNavigate)
        context.onNavigate();
}

}  // namespace

// Several visibility functions keep a reference to services, so the container must outlive the
// returned actions. The order values go up in tens, which leaves room between neighbours: 15 would
// fall between play next and add to queue.
QList<TrackAction> defaultTrackActions(ServiceContainer& services) {
    QList<TrackAction> actions;

    TrackAction playNext;
    playNext.order = 10;
    playNext.key = QStringLiteral("play-next");
    playNext.icon = [](const TrackActionContext&) { return icon("playlist_play"); };
    playNext.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.playNext");
    };
    playNext.run = [](TrackMenuView&, ServiceContainer& s, const TrackActionContext& c) {
        player(s).playNext({c.track.id});
    };
    actions << playNext;

    TrackAction addToQueue;
    addToQueue.order = 20;
    addToQueue.key = QStringLiteral("add-to-queue");
    addToQueue.icon = [](const TrackActionContext&) { return icon("queue_music"); };
    addToQueue.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.addToQueue");
    };
    addToQueue.run = [](TrackMenuView&, ServiceContainer& s, const TrackActionContext& c) {
        player(s).addToQueue({c.track.id});
    };
    actions << addToQueue;

    TrackAction addToPlaylist;
    addToPlaylist.order = 30;
    addToPlaylist.key = QStringLiteral("add-to-playlist");
    addToPlaylist.icon = [](const TrackActionContext&) { return icon("playlist_add"); };
    addToPlaylist.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.addToPlaylist");
    };
    // Asked at each visibility check rather than once here, so the action can appear after the
    // opener is declared later.
    addToPlaylist.isVisible = [&services](const TrackActionContext&) {
        return services.isDeclared<ui::AddToPlaylistOpener>();
    };
    addToPlaylist.run = [](TrackMenuView& view, ServiceContainer& s, const TrackActionContext& c) {
        // A declared opener may still hold an empty function, and calling an empty std::function
        // would throw, so it is tested first.
        if (const auto& open = s.get<ui::AddToPlaylistOpener>().open)
            open({c.track.id}, view.lifetime());
    };
    actions << addToPlaylist;

    TrackAction like;
    like.order = 40;
    like.key = QStringLiteral("like");
    like.icon = [](const TrackActionContext& c) {
        return c.liked ? icon("favorite") : icon("favorite_border");
    };
    like.label = [](const Localizations& l10n, const TrackActionContext& c) {
        return c.liked ? l10n.text("tracks.action.unlike") : l10n.text("tracks.action.like");
    };
    like.isHighlighted = [](const TrackActionContext& c) { return c.liked; };
    // The call names only the track and asks for a toggle; the liked flag in the context drives
    // just the icon, label and highlight, and is not sent along.
    like.run = [](TrackMenuView& view, ServiceContainer& s, const TrackActionContext& c) {
        // The heart follows the likes table, so a failed write shows as no change, and
        // the notice says why.
        const QString trackId = c.track.id;
        // The callback takes its own copy of the id because the context is only a reference and
        // may be gone when the result arrives. The container is captured by reference and must
        // still exist then.
        s.get<ListeningRepository>().toggleLike(
            trackId, view.lifetime(), [trackId, &s](Result<void> r) {
                if (r.ok())
                    return;
                qCWarning(lcListening).noquote()
                    << "liking or unliking" << trackId << "failed:" << r.error().message;
                ui::showFailedWrite(s, "notices.likeFailed");
            });
    };
    actions << like;

    TrackAction goToAlbum;
    goToAlbum.order = 50;
    goToAlbum.key = QStringLiteral("go-to-album");
    goToAlbum.icon = [](const TrackActionContext&) { return icon("album", true); };
    goToAlbum.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.goToAlbum");
    };
    goToAlbum.run = [](TrackMenuView&, ServiceContainer& s, const TrackActionContext& c) {
        // The hook comes before the navigation, while the context is still in use by this call.
        navigateAway(c);
        s.get<TypedNavigation>().openAlbum(c.track.albumId);
    };
    actions << goToAlbum;

    TrackAction goToArtist;
    goToArtist.order = 60;
    goToArtist.key = QStringLiteral("go-to-artist");
    goToArtist.icon = [](const TrackActionContext&) { return icon("person", true); };
    goToArtist.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.goToArtist");
    };
    // This check is what makes the unguarded first() in run valid: on an empty list first() has
    // nothing to return, so run must not be called for a track without artists.
    goToArtist.isVisible = [](const TrackActionContext& c) { return !c.track.artistIds.isEmpty(); };
    goToArtist.run = [](TrackMenuView&, ServiceContainer& s, const TrackActionContext& c) {
        navigateAway(c);
        // Only the first artist is opened. For a track with artist ids A and B the action goes to
        // A, and B cannot be reached from here.
        s.get<TypedNavigation>().openArtist(c.track.artistIds.first());
    };
    actions << goToArtist;

    TrackAction showInFolder;
    showInFolder.order = 70;
    showInFolder.key = QStringLiteral("show-in-folder");
    showInFolder.icon = [](const TrackActionContext&) { return icon("folder_open"); };
    showInFolder.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.showInFolder");
    };
    showInFolder.isVisible = [](const TrackActionContext& c) {
        return ui::canShowInFolder(c.track);
    };
    showInFolder.run = [](TrackMenuView&, ServiceContainer& s, const TrackActionContext& c) {
        s.get<ui::FolderRevealer>().show(c.track);
    };
    actions << showInFolder;

    TrackAction editName;
    editName.order = 80;
    editName.key = QStringLiteral("edit-display-name");
    editName.icon = [](const TrackActionContext&) { return icon("edit", true); };
    editName.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.editDisplayName");
    };
    // Visibility depends on the opener being declared, although run goes through
    // showTrackNameEditor instead of fetching the opener itself.
    editName.isVisible = [&services](const TrackActionContext&) {
        return services.isDeclared<ui::NameEditOpener>();
    };
    editName.run = [](TrackMenuView& view, ServiceContainer& s, const TrackActionContext& c) {
        ui::showTrackNameEditor(s, c.track, view.lifetime());
    };
    actions << editName;

    TrackAction trackInfo;
    trackInfo.order = 90;
    trackInfo.key = QStringLiteral("track-info");
    trackInfo.icon = [](const TrackActionContext&) { return icon("info", true); };
    trackInfo.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.trackInfo");
    };
    // The navigation hook is handed to the view instead of being run here, since showing the info
    // does not itself leave the page.
    trackInfo.run = [](TrackMenuView& view, ServiceContainer&, const TrackActionContext& c) {
        view.showTrackInfo(c.track, c.onNavigate);
    };
    actions << trackInfo;

    TrackAction sleepTimer;
    sleepTimer.order = 100;
    sleepTimer.key = QStringLiteral("sleep-timer");
    sleepTimer.icon = [](const TrackActionContext&) { return icon("bedtime", true); };
    sleepTimer.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.sleepTimer");
    };
    // Both conditions must hold: a menu opened anywhere but from now playing hides the action even
    // when the sheet's opener is declared.
    sleepTimer.isVisible = [&services](const TrackActionContext& c) {
        return c.origin == ui::TrackMenuOrigin::nowPlaying &&
               services.isDeclared<ui::SleepTimerSheetOpener>();
    };
    sleepTimer.run = [](TrackMenuView& view, ServiceContainer& s, const TrackActionContext&) {
        // As with the playlist opener, an empty function is skipped and the action then does
        // nothing.
        if (const auto& open = s.get<ui::SleepTimerSheetOpener>().open)
            open(view.lifetime());
    };
    actions << sleepTimer;

    TrackAction remove;
    remove.order = 110;
    remove.key = QStringLiteral("remove-from-playlist");
    remove.icon = [](const TrackActionContext&) { return icon("remove_circle_outline", true); };
    remove.label = [](const Localizations& l10n, const TrackActionContext&) {
        return l10n.text("tracks.action.removeFromPlaylist");
    };
    // Both optionals must be set, because run dereferences them without checking. A playlist id
    // without an index, or the reverse, hides the action. Index 0 is a set value, so the first
    // entry of a playlist can be removed too.
    remove.isVisible = [](const TrackActionContext& c) {
        return c.playlistId.has_value() && c.playlistIndex.has_value();
    };
    remove.run = [](TrackMenuView& view, ServiceContainer& s, const TrackActionContext& c) {
        // The row's track goes with the index: the entry at the index may be another
        // track by now, and then the track's own entry is the one to remove.
        TrackMenuView* shown = &view;
        // The callback holds a plain pointer to the view, so it must not run once the view is
        // gone; the view's lifetime is handed over with the request for that reason.
        s.get<PlaylistRepository>().removeFromPlaylist(
            *c.playlistId, *c.playlistIndex, c.track.id, view.lifetime(),
            [shown, &s](Result<bool> removed) {
                // The language is read when the result arrives, so the notice uses the one in
                // force then, even if it changed while the removal was running.
                const auto& language = s.get<l10n::LanguageController>();
                const Localizations l10n = language.localizations();
                // Three outcomes share two notices: success with true reports the removal, while
                // success with false and an error both report failure. value() is read only after
                // ok() has passed.
                shown->showNotice(removed.ok() && removed.value()
                                      ? l10n.text("tracks.notice.removedFromPlaylist")
                                      : l10n.text("tracks.notice.removeFailed"));
            });
    };
    actions << remove;

    return actions;
}

void declareTrackActionServices(ServiceContainer& container) {
    // The factory builds the actions with the container it receives, and that is the one the
    // visibility functions go on referring to for as long as the registry keeps them.
    container.declare<ui::TrackActionRegistry>([](ServiceContainer& c) {
        return std::make_unique<ui::TrackActionRegistry>(defaultTrackActions(c));
    });
    container.declare<ui::FolderRevealer>(
        [](ServiceContainer&) { return std::make_unique<ui::FolderRevealer>(); });
}

}  // namespace lumora::shell
