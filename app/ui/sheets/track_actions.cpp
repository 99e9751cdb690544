/*
 * Puts the track menu's actions in order, filters them for one opening of the menu, and converts
 * menu origins to and from their names. It also builds the requests for the name editors of
 * tracks, albums and artists, and passes them to the opener found in the service container,
 * reporting false when there is none to call.
 */
#include "ui/sheets/track_actions.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"

#include <algorithm>

namespace lumora::ui {

QString trackMenuOriginName(TrackMenuOrigin origin) {
    switch (origin) {
        case TrackMenuOrigin::list:
            return QStringLiteral("list");
        case TrackMenuOrigin::playlist:
            return QStringLiteral("playlist");
        case TrackMenuOrigin::album:
            return QStringLiteral("album");
        case TrackMenuOrigin::nowPlaying:
            break;
    }
    return QStringLiteral("nowPlaying");
}

std::optional<TrackMenuOrigin> trackMenuOriginFromName(const QString& name) {
    // Matches against the names given by trackMenuOriginName, so the two directions cannot drift
    // apart; an origin left out of this list would never be found. The comparison is
    // case-sensitive: "album" matches, "Album" gives nullopt.
    for (auto origin : {TrackMenuOrigin::list, TrackMenuOrigin::playlist, TrackMenuOrigin::album,
                        TrackMenuOrigin::nowPlaying})
        if (trackMenuOriginName(origin) == name)
            return origin;
    return std::nullopt;
}

TrackMenuOrigin defaultTrackMenuOrigin(const std::optional<QString>& playlistId) {
    // Only the presence of an id counts; an empty string still means playlist.
    return playlistId ? TrackMenuOrigin::playlist : TrackMenuOrigin::list;
}

TrackActionRegistry::TrackActionRegistry(QList<TrackAction> actions)
    : actions_(std::move(actions)) {
    // Stability keeps ties as given: orders 20, 10 (a), 10 (b) become 10 (a), 10 (b), 20.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const TrackAction& a, const TrackAction& b) { return a.order < b.order; });
}

QList<TrackAction> TrackActionRegistry::visibleFor(const TrackActionContext& context) const {
    QList<TrackAction> out;
    for (const TrackAction& action : actions_)
        if (!action.isVisible || action.isVisible(context))
            out << action;
    return out;
}

NameEditRequest trackNameEditRequest(const Track& track, const QHash<QString, Artist>& artists) {
    NameEditRequest request{track.id, track.title, NameEntityType::track, {}};
    // Walks the track's ids rather than the hash, which has no order: ids a, x, b with x unknown
    // give a, b.
    for (const QString& id : track.artistIds) {
        const auto it = artists.constFind(id);
        if (it != artists.cend())
            request.artists << NameEditArtist{it->id, it->name};
    }
    return request;
}

NameEditRequest albumNameEditRequest(const Album& album) {
    return {album.id, album.title, NameEntityType::album, {}};
}

NameEditRequest artistNameEditRequest(const Artist& artist) {
    return {artist.id, artist.name, NameEntityType::artist, {}};
}

namespace {

bool openNameEditor(ServiceContainer& services, const NameEditRequest& request, QObject* context) {
    if (!services.isDeclared<NameEditOpener>())
        return false;
    const NameEditOpener& opener = services.get<NameEditOpener>();
    // A declared opener may still hold no function; that is answered like an undeclared one.
    if (!opener.open)
        return false;
    opener.open(request, context);
    return true;
}

}  // namespace

bool showTrackNameEditor(ServiceContainer& services, const Track& track, QObject* context) {
    // Checked here as well as in openNameEditor, so the artists entry is not read when no editor
    // could open.
    if (!services.isDeclared<NameEditOpener>())
        return false;
    return openNameEditor(
        services, trackNameEditRequest(track, services.get<ArtistsByIdEntry>().value()), context);
}

bool showAlbumNameEditor(ServiceContainer& services, const Album& album, QObject* context) {
    return openNameEditor(services, albumNameEditRequest(album), context);
}

bool showArtistNameEditor(ServiceContainer& services, const Artist& artist, QObject* context) {
    return openNameEditor(services, artistNameEditRequest(artist), context);
}

}  // namespace lumora::ui
