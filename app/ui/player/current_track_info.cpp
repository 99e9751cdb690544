/*
 * Joins the player's current track id with the library maps into one immutable record, and exposes
 * that record to QML as plain properties. Player and map signals lead to a recomputation, which
 * replaces the shared record in the holder; the view listens to the holder and re-emits its
 * changes. The entry also remembers which queue item the record belongs to, which decides whether
 * the record may outlive its track in the library.
 */
#include "ui/player/current_track_info.h"

#include "ui/context/app_context.h"
#include "ui/player/player_state_bridge.h"

#include <QQmlEngine>

namespace lumora::ui {

namespace {

// Either a seed or a path is enough; an artwork with neither lets the next source be tried.
bool hasArtwork(const ArtworkRef& artwork) {
    return !artwork.seed.isEmpty() || artwork.uri.has_value();
}

}  // namespace

ArtworkRef CurrentTrackInfo::artwork() const {
    if (album && hasArtwork(album->artwork))
        return album->artwork;
    // Only artists found in the library are in this list, so the first one here may be the track's
    // second when its first is unknown.
    if (!artists.isEmpty() && hasArtwork(artists.first().artwork))
        return artists.first().artwork;
    return ArtworkRef{QStringLiteral("unknown"), std::nullopt};
}

std::optional<CurrentTrackInfo> currentTrackInfoFor(const QString& trackId,
                                                    const RecordMap<Track>& tracks,
                                                    const QHash<QString, Artist>& artists,
                                                    const QHash<QString, Album>& albums) {
    if (trackId.isEmpty())
        return std::nullopt;
    const auto track = tracks.constFind(trackId);
    if (track == tracks.constEnd())
        return std::nullopt;
    CurrentTrackInfo info;
    info.track = *track;
    // Walking the track's ids, not the map, keeps the credited order, since a hash has none.
    for (const QString& id : track->artistIds) {
        const auto artist = artists.constFind(id);
        if (artist != artists.constEnd())
            info.artists.append(*artist);
    }
    const auto album = albums.constFind(track->albumId);
    if (album != albums.constEnd())
        info.album = *album;
    return info;
}

CurrentTrackInfoEntry::CurrentTrackInfoEntry(PlayerStateBridge& player,
                                             ValueHolder<RecordMap<Track>>& tracks,
                                             ValueHolder<QHash<QString, Artist>>& artists,
                                             ValueHolder<QHash<QString, Album>>& albums)
    : player_(player), tracks_(tracks), artists_(artists), albums_(albums) {
    // Fills the holder before the first signal, so a view built on this entry can read a track at
    // once.
    recompute();
    QObject::connect(&player, &PlayerStateBridge::currentTrackIdChanged, &context_,
                     [this] { recompute(); });
    QObject::connect(&player, &PlayerStateBridge::currentUidChanged, &context_,
                     [this] { currentItemChanged(); });
    // The three holders carry different value types, so they are connected through their common
    // base, whose signal needs no value.
    for (ValueHolderBase* map : std::initializer_list<ValueHolderBase*>{&tracks, &artists, &albums})
        QObject::connect(map, &ValueHolderBase::changed, &context_, [this] { recompute(); });
}

void CurrentTrackInfoEntry::recompute() {
    const QString trackId = player_.currentTrackId();
    std::optional<CurrentTrackInfo> info =
        currentTrackInfoFor(trackId, tracks_.value(), artists_.value(), albums_.value());
    if (!info) {
        // All three conditions are needed. If item A plays track t and t leaves the library, the
        // record stays; if item B with the same t then becomes current, the ids still match but
        // the uids differ, and the record is dropped.
        const Value& held = holder_.value();
        // The same queue item still plays a track the library no longer holds.
        if (held && !trackId.isEmpty() && held->track.id == trackId &&
            heldUid_ == player_.currentUid())
            return;
        heldUid_.clear();
        // Absent stays absent.
        if (held)
            holder_.set(nullptr);
        return;
    }
    // Noted on each successful lookup, so a later failed one can tell whether the same item is
    // still playing.
    heldUid_ = player_.currentUid();
    // Any present value is new, so its watchers always hear of it.
    holder_.set(std::make_shared<const CurrentTrackInfo>(std::move(*info)));
}

void CurrentTrackInfoEntry::currentItemChanged() {
    // Another item of the same track: a record found in the library stands for it too,
    // one kept after the track left the library does not.
    if (tracks_.value().contains(player_.currentTrackId()))
        heldUid_ = player_.currentUid();
    else
        recompute();
}

CurrentTrackView::CurrentTrackView(CurrentTrackInfoEntry& entry, QObject* parent)
    : QObject(parent), entry_(entry) {
    connect(&entry.holder(), &ValueHolderBase::changed, this, &CurrentTrackView::refresh);
    // Takes the starting format silently, so the first refresh compares against the real value and
    // does not announce an unchanged format.
    if (info())
        format_ = AudioFormatValue(info()->track.format);
}

void CurrentTrackView::refresh() {
    const AudioFormatValue format =
        info() ? AudioFormatValue(info()->track.format) : AudioFormatValue();
    const bool formatMoved = format != format_;
    // Stored before either signal goes out, so a handler of the general change already reads the
    // new format. Going from one track to another of equal format emits only that general signal.
    format_ = format;
    emit changed();
    if (formatMoved)
        emit formatChanged();
}

CurrentTrackView* CurrentTrackView::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<CurrentTrackView>(engine, "CurrentTrack");
}

QString CurrentTrackView::trackId() const {
    return info() ? info()->track.id : QString();
}

QString CurrentTrackView::title() const {
    return info() ? info()->track.title : QString();
}

QString CurrentTrackView::albumId() const {
    return info() && info()->album ? info()->album->id : QString();
}

QString CurrentTrackView::albumTitle() const {
    return info() && info()->album ? info()->album->title : QString();
}

QStringList CurrentTrackView::artistIds() const {
    QStringList ids;
    if (info()) {
        for (const Artist& artist : info()->artists)
            ids << artist.id;
    }
    return ids;
}

QStringList CurrentTrackView::artistNames() const {
    QStringList names;
    if (info()) {
        for (const Artist& artist : info()->artists)
            names << artist.name;
    }
    return names;
}

QString CurrentTrackView::artworkSeed() const {
    return info() ? info()->artwork().seed : QString();
}

// Empty both without a track and when the chosen artwork has only a seed, as the placeholder does.
QString CurrentTrackView::artworkPath() const {
    return info() ? info()->artwork().uri.value_or(QString()) : QString();
}

}  // namespace lumora::ui
