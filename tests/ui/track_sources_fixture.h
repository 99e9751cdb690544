/*
 * Builds small library values in memory and publishes them through watched values, so a track view
 * can be driven without a database. A test makes tracks, artists, albums or name overrides with
 * the helpers, adds them to a TrackSources and hands its view() to the model under test. A later
 * add or setOverride publishes a changed map through the same holder the view points to.
 */
#pragma once

// Hand-fed sources of the track views: each library map, the names and the colours as a
// watched value the test publishes, and a real queueing player.

#include "audio/player/queueing_player_controller.h"
#include "ui/library/track_view_sources.h"

#include <QColor>
#include <QStringList>

namespace lumora::test {

inline Track makeTrack(const QString& id, const QString& title, QStringList artists = {},
                       const QString& album = {}) {
    Track t;
    t.id = id;
    t.title = title;
    t.artistIds = std::move(artists);
    t.albumId = album;
    t.setLocation(QStringLiteral("/music/") + id + QStringLiteral(".flac"));
    t.duration = std::chrono::milliseconds(180000);
    t.format.codec = AudioCodec::flac;
    t.format.sampleRate = 44100;
    t.format.bitDepth = 16;
    t.format.channels = 2;
    return t;
}

inline Artist makeArtist(const QString& id, const QString& name) {
    return {id, name, {id, std::nullopt}};
}

inline Album makeAlbum(const QString& id, const QString& title, std::optional<QString> cover = {}) {
    Album a;
    a.id = id;
    a.title = title;
    a.artwork = {id, std::move(cover)};
    return a;
}

inline ui::AppColors testColors() {
    ui::AppColors c;
    c.primary = QColor(0xff, 0x00, 0x00);
    c.textPrimary = QColor(0x11, 0x11, 0x11);
    c.textSecondary = QColor(0x22, 0x22, 0x22, 0x80);
    c.accent = QColor(0xcc, 0x88, 0x00);
    return c;
}

inline NameOverride altName(NameEntityType type, const QString& id, const QString& alt) {
    NameOverride o;
    o.entityType = type;
    o.entityKey = id;
    o.altName = alt;
    return o;
}

struct TrackSources {
    ValueHolder<ui::TrackMap> tracks;
    ValueHolder<ui::ArtistMap> artists;
    ValueHolder<ui::AlbumMap> albums;
    ValueHolder<NameOverrideMap> overrides;
    ValueHolder<DisplayNameSettings> names;
    ValueHolder<ui::AppColors> colors{testColors()};
    player::QueueingPlayerController player;

    // The result holds raw pointers into this object, so the TrackSources must outlive the views
    // built from it and must not be moved meanwhile.
    ui::TrackViewSources view() {
        ui::TrackViewSources s;
        s.tracks = &tracks;
        s.artists = &artists;
        s.albums = &albums;
        s.overrides = &overrides;
        s.names = &names;
        s.colors = &colors;
        s.player = &player;
        return s;
    }

    void add(const Track& track) {
        // The map is copied, changed and set as a whole, because set() is what publishes. Adding
        // an id that is already there replaces its entry.
        ui::TrackMap map = tracks.value();
        map.insert(track.id, track);
        tracks.set(map);
    }
    void add(const Artist& artist) {
        ui::ArtistMap map = artists.value();
        map.insert(artist.id, artist);
        artists.set(map);
    }
    void add(const Album& album) {
        ui::AlbumMap map = albums.value();
        map.insert(album.id, album);
        albums.set(map);
    }
    void setOverride(const NameOverride& o) {
        NameOverrideMap map = overrides.value();
        // The key joins id and entity type, so an artist and an album with the same id keep
        // separate overrides.
        map.insert(NameKey{o.entityKey, o.entityType}, o);
        overrides.set(map);
    }
};

}  // namespace lumora::test
