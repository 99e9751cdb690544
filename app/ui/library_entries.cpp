/*
 * Builds the library pane's list from playlists, albums, artists and the liked tracks, filtered
 * and sorted by the layout preferences. One entry class reloads the recent plays whenever the
 * current track changes; the other listens to that result, the preferences and the library data,
 * and on a change rebuilds the whole list and publishes it as a new one. The kind names run
 * through keys, paths and recency ranks, so these must agree for sorting by recent plays and for
 * recognising the open page.
 */
#include "ui/library_entries.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "domain/text.h"
#include "ui/player_state_bridge.h"

#include <QHash>
#include <QUrl>

#include <algorithm>

namespace lumora::ui {

namespace {

using settings::LibraryFilter;
using settings::LibrarySort;

// The tab prefixes locations carry, as the router writes them: the path equals the
// prefix or continues it with "/". Home and the settings tab have none.
QStringView tabPrefixOf(QStringView path) {
    // The character after the prefix must be "/" or the end: "/library/album/x" yields "/library",
    // but "/lumen" yields nothing instead of losing "/lum". No prefix here begins another, so
    // their order does not matter.
    for (const char* prefix : {"/search", "/library", "/lum"}) {
        const QLatin1String p(prefix);
        if (path == p ||
            (path.startsWith(p) && path.size() > p.size() && path.at(p.size()) == u'/'))
            return path.left(p.size());
    }
    // An empty view has size 0, so the caller that cuts off the prefix keeps the whole path.
    return {};
}

// Cuts at whichever mark comes first: "/album/x#a?b" ends before "#". The view points into
// location's characters, so it must not outlive that string.
QStringView pathOf(const QString& location) {
    qsizetype end = location.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = location.indexOf(mark);
        if (at >= 0 && at < end)
            end = at;
    }
    return QStringView(location).left(end);
}

// The latest addedAt of the tracks of each album, and of each credited artist.
struct AddedTimes {
    QHash<QString, qint64> albums;
    QHash<QString, qint64> artists;
};

AddedTimes addedTimes(const QList<Track>& tracks) {
    AddedTimes times;
    // Inserts the first time seen for a key and afterwards only raises it, so the order of the
    // tracks has no effect.
    auto raise = [](QHash<QString, qint64>& table, const QString& key, qint64 at) {
        auto it = table.find(key);
        if (it == table.end())
            table.insert(key, at);
        else if (at > *it)
            *it = at;
    };
    for (const Track& track : tracks) {
        // Tracks without a valid time add nothing; an album or artist with only such tracks stays
        // out of the table and gets no addedAt.
        if (!track.addedAt.isValid())
            continue;
        const qint64 at = track.addedAt.msecs();
        raise(times.albums, track.albumId, at);
        for (const QString& artist : track.artistIds)
            raise(times.artists, artist, at);
    }
    return times;
}

std::optional<Instant> timeOf(const QHash<QString, qint64>& table, const QString& id) {
    const auto it = table.constFind(id);
    if (it == table.constEnd())
        return std::nullopt;
    return Instant::fromUtcMsecs(*it);
}

// "added": the later time first; entries without one after all that have one.
bool addedBefore(const LibraryEntry& a, const LibraryEntry& b) {
    // Equal times, or two entries without any, compare as equivalent, so the stable sorts that use
    // this keep their earlier order.
    if (a.addedAt && b.addedAt)
        return a.addedAt->msecs() > b.addedAt->msecs();
    return a.addedAt.has_value() && !b.addedAt.has_value();
}

// Each entry key gets the index of the most recent play that touched it.
QHash<QString, int> recencyRanks(const QList<Track>& recent, const QList<Playlist>& playlists) {
    // One set per playlist, at the playlist's own index, so the loop below tests membership by
    // hash instead of scanning trackIds for each recent track.
    QList<QSet<QString>> members;
    members.reserve(playlists.size());
    for (const Playlist& playlist : playlists)
        members.append(QSet<QString>(playlist.trackIds.begin(), playlist.trackIds.end()));
    QHash<QString, int> ranks;
    // These prefixes must match what LibraryEntry::key() produces, since sortEntries looks the
    // ranks up by that key.
    const QString album = QStringLiteral("album:");
    const QString artist = QStringLiteral("artist:");
    const QString playlist = QStringLiteral("playlist:");
    for (int i = 0; i < recent.size(); ++i) {
        const Track& track = recent[i];
        // value() returns the rank already held, or i for a new key, so the smallest index wins:
        // an album played at 0 and 3 is written again as 0 on the second visit.
        ranks.insert(album + track.albumId, ranks.value(album + track.albumId, i));
        for (const QString& id : track.artistIds)
            ranks.insert(artist + id, ranks.value(artist + id, i));
        for (qsizetype p = 0; p < playlists.size(); ++p) {
            if (members[p].contains(track.id)) {
                const QString key = playlist + playlists[p].id;
                ranks.insert(key, ranks.value(key, i));
            }
        }
    }
    return ranks;
}

void sortEntries(QList<LibraryEntry>& entries, const LibraryEntryInputs& in) {
    switch (in.sort) {
        case LibrarySort::added:
            std::stable_sort(entries.begin(), entries.end(), addedBefore);
            return;
        case LibrarySort::alphabetical: {
            // Each title is folded once here rather than in every comparison. Titles that fold
            // alike keep the order they were built in: playlists, albums, then artists.
            QList<std::pair<QString, LibraryEntry>> keyed;
            keyed.reserve(entries.size());
            // Braced initialisers are evaluated left to right, so the folded title is ready before
            // the entry is moved into the pair.
            for (LibraryEntry& entry : entries)
                keyed.append({foldForSearch(entry.title), std::move(entry)});
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // The entries left here have been moved from, so they are dropped before the sorted
            // ones come back.
            entries.clear();
            for (auto& [key, entry] : keyed)
                entries.append(std::move(entry));
            return;
        }
        case LibrarySort::recent: {
            const QHash<QString, int> ranks = recencyRanks(in.recentTracks, in.playlists);
            QList<std::pair<int, LibraryEntry>> ranked;
            ranked.reserve(entries.size());
            // A rank of -1 marks an entry that no recent play touched.
            for (LibraryEntry& entry : entries)
                ranked.append({ranks.value(entry.key(), -1), std::move(entry)});
            std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
                // Ranked entries come first, the smaller rank ahead, and unranked ones follow by
                // added time: ranks 2, -1, 0 end up as 0, 2, -1.
                if (a.first >= 0 && b.first >= 0)
                    return a.first < b.first;
                if (a.first >= 0 || b.first >= 0)
                    return a.first >= 0;
                return addedBefore(a.second, b.second);
            });
            entries.clear();
            for (auto& [rank, entry] : ranked)
                entries.append(std::move(entry));
            return;
        }
    }
}

}  // namespace

QString libraryEntryKindName(LibraryEntryKind kind) {
    // These words become part of entry keys and relative paths, so changing one also changes which
    // locations and ranks match.
    switch (kind) {
        case LibraryEntryKind::liked:
            return QStringLiteral("liked");
        case LibraryEntryKind::playlist:
            return QStringLiteral("playlist");
        case LibraryEntryKind::album:
            return QStringLiteral("album");
        case LibraryEntryKind::artist:
            return QStringLiteral("artist");
    }
    return {};
}

QString LibraryEntry::key() const {
    return libraryEntryKindName(kind) + QLatin1Char(':') + id;
}

// The id is percent-encoded so that it stays a single path segment: album "a/b" becomes
// "/album/a%2Fb". The encoded bytes are ASCII, which makes the Latin-1 conversion lossless.
QString LibraryEntry::relativePath() const {
    if (kind == LibraryEntryKind::liked)
        return QStringLiteral("/liked");
    return QLatin1Char('/') + libraryEntryKindName(kind) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Drops query and fragment first, then the tab: "/library/album/x?s=1" becomes "/album/x". The
// copy made at the end frees the result from location's lifetime.
QString pathAfterTabPrefix(const QString& location) {
    const QStringView path = pathOf(location);
    return path.mid(tabPrefixOf(path).size()).toString();
}

// Compares the encoded forms as text, so a location must encode the id just as relativePath() does
// to match.
bool LibraryEntry::isOpenAt(const QString& location) const {
    return pathAfterTabPrefix(location) == relativePath();
}

QList<LibraryEntry> buildLibraryEntries(const LibraryEntryInputs& in) {
    const bool all = in.filter == LibraryFilter::all;
    QList<LibraryEntry> entries;
    if (all || in.filter == LibraryFilter::playlists) {
        for (const Playlist& p : in.playlists) {
            // A playlist sorts by its creation time, whereas albums and artists take the latest
            // time among their tracks.
            entries.append({LibraryEntryKind::playlist,
                            p.id,
                            p.name,
                            p.artwork,
                            {},
                            static_cast<int>(p.trackIds.size()),
                            p.createdAt,
                            p.linkedFolder.has_value()});
        }
    }
    const bool albums = all || in.filter == LibraryFilter::albums;
    const bool artists = all || in.filter == LibraryFilter::artists;
    if (albums || artists) {
        // The pass over all tracks is made only when albums or artists are wanted; the playlists
        // filter skips it.
        const AddedTimes times = addedTimes(in.tracks);
        if (albums) {
            for (const Album& a : in.albums) {
                entries.append({LibraryEntryKind::album, a.id, a.title, a.artwork, a.albumArtistIds,
                                0, timeOf(times.albums, a.id), false});
            }
        }
        if (artists) {
            for (const Artist& a : in.artists) {
                entries.append({LibraryEntryKind::artist,
                                a.id,
                                a.name,
                                a.artwork,
                                {},
                                0,
                                timeOf(times.artists, a.id),
                                false});
            }
        }
    }
    sortEntries(entries, in);
    // Prepended after the sort, so the liked entry leads the list whatever the order chosen.
    if (all || in.filter == LibraryFilter::playlists) {
        entries.prepend({LibraryEntryKind::liked,
                         QString(),
                         QString(),
                         ArtworkRef{QStringLiteral("liked"), std::nullopt},
                         {},
                         in.likedCount,
                         std::nullopt,
                         false});
    }
    return entries;
}

LibraryRecentTracksEntry::LibraryRecentTracksEntry(ListeningRepository& listening,
                                                   PlayerStateBridge& player)
    : listening_(listening) {
    // With context_ as receiver the connection ends when this entry is destroyed, so the lambda
    // cannot run on a dead object.
    QObject::connect(&player, &PlayerStateBridge::currentTrackIdChanged, &context_,
                     [this] { reload(); });
    reload();
}

void LibraryRecentTracksEntry::reload() {
    // A newer load replaces the receiver, so an older answer never lands.
    load_ = std::make_unique<QObject>();
    // A failed read is only logged; the holder keeps the last list that loaded.
    listening_.recentlyPlayedTracks(kLimit, load_.get(), [this](Result<QList<Track>> result) {
        if (result.ok())
            holder_.set(std::move(result).value());
        else
            appLogger().warning(QStringLiteral("Could not read the recent tracks"),
                                result.error().message);
    });
}

LibraryEntriesEntry::LibraryEntriesEntry(settings::LayoutPrefsController& prefs,
                                         TracksEntry& tracks, AlbumsEntry& albums,
                                         ArtistsEntry& artists, PlaylistsEntry& playlists,
                                         LikedTrackIdsEntry& liked,
                                         LibraryRecentTracksEntry& recent)
    : prefs_(prefs),
      tracks_(tracks),
      albums_(albums),
      artists_(artists),
      playlists_(playlists),
      liked_(liked),
      recent_(recent),
      filter_(prefs.value().libraryFilter),
      sort_(prefs.value().librarySort) {
    // Publishes a first list from the present inputs, using the filter and sort taken from the
    // preferences in the initialisers.
    recompute();
    // Of the layout only the filter and the sort count.
    prefs.holder().listen(&context_, [this](const settings::LayoutPrefs& p) {
        if (p.libraryFilter == filter_ && p.librarySort == sort_)
            return;
        filter_ = p.libraryFilter;
        sort_ = p.librarySort;
        recompute();
    });
    // The holders carry different value types, so they are joined through their common base and
    // its signal. Nothing is merged: two inputs that change one after the other cause two
    // rebuilds.
    for (ValueHolderBase* input : std::initializer_list<ValueHolderBase*>{
             &tracks.holder(), &albums.holder(), &artists.holder(), &playlists.holder(),
             &liked.holder(), &recent.holder()})
        QObject::connect(input, &ValueHolderBase::changed, &context_, [this] { recompute(); });
}

void LibraryEntriesEntry::recompute() {
    LibraryEntryInputs in;
    in.filter = filter_;
    in.sort = sort_;
    in.tracks = tracks_.value();
    in.albums = albums_.value();
    in.artists = artists_.value();
    in.playlists = playlists_.value();
    in.likedCount = static_cast<int>(liked_.value().size());
    in.recentTracks = recent_.value();
    // A new const list each time: whoever still holds the previous pointer keeps an unchanged
    // list, and passing it on copies no entries.
    holder_.set(std::make_shared<const QList<LibraryEntry>>(buildLibraryEntries(in)));
}

}  // namespace lumora::ui
