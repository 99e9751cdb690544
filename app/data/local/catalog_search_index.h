#pragma once

#include "data/local/db/connection.h"
#include "data/local/search_texts.h"
#include "data/local/shared_track_strings.h"
#include "domain/folder_groups.h"
#include "domain/search_results.h"
#include "domain/shared_selection.h"

#include <QStringList>

#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora {

// A catalogue search as the search page reads it: the matched tracks by id (its rows
// look each one up in the track map, so no track record is copied per keystroke), the
// albums and artists as records, the playlists, which stay few, as copies; each in the
// order of SearchResults. The ids, albums and artists are selections of the index's own
// lists: a search copies nothing per match, and letting the answer go frees no string.
struct SearchMatches {
    SharedSelection<QString> trackIds;
    SharedSelection<Album> albums;
    SharedSelection<Artist> artists;
    QList<Playlist> playlists;

    bool isEmpty() const noexcept {
        return trackIds.isEmpty() && albums.isEmpty() && artists.isEmpty() &&
               playlists.isEmpty();
    }

    friend bool operator==(const SearchMatches&, const SearchMatches&) = default;
};

// The searched texts and lists of one complete state of the catalogue index, which no
// one changes: a query reads it on any thread while the index brings itself up to date.
// A later state has a greater generation.
struct CatalogSearchSnapshot {
    std::uint64_t generation = 0;
    SearchTexts trackTexts;  // parallel to trackIds
    std::shared_ptr<const QList<QString>> trackIds;
    SearchTexts albumTexts;
    std::shared_ptr<const QList<Album>> albums;
    SearchTexts artistTexts;
    std::shared_ptr<const QList<Artist>> artists;
    SearchTexts playlistTexts;
    QList<Playlist> playlists;

    // The records whose texts hold every term, as CatalogSearchIndex::matches finds them.
    SearchMatches matches(const QStringList& terms) const;
};

// Where the index leaves its last complete state for readers on other threads.
class CatalogSearchBoard {
public:
    // Null until the index has read every kind once.
    std::shared_ptr<const CatalogSearchSnapshot> latest() const;
    // The latest snapshot's generation; 0 before there is one.
    std::uint64_t generation() const noexcept { return generation_.load(); }
    // The index's thread only; the replaced snapshot is let go there.
    void publish(std::shared_ptr<const CatalogSearchSnapshot> snapshot);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const CatalogSearchSnapshot> latest_;
    std::atomic<std::uint64_t> generation_ = 0;
};

// The searched records of the catalogue with their folded search texts, kept with the
// connection so that typing in the search box neither scans nor maps every row of the
// library for each keystroke. Each kind is read again, whole, when one of the tables it
// comes from may have changed since it was read (a write on this connection, a change
// SQLite cannot attribute, a commit by another connection); a search then only tests
// the texts and copies the implicitly shared records that match. Tracks are the
// exception for row writes on this connection (scans, loudness results), however many:
// only the tracks whose rows or credits changed are read again. The tracks share their
// album ids and credit lists, so that a library keeps one copy of each.
//
// Once every kind has been read, each state the index reaches is published on its
// board(), so that a query need not wait behind a long update on the database thread.
class CatalogSearchIndex {
public:
    // How the tracks were brought up to date (tests see which way a write took).
    struct Refreshes {
        std::int64_t whole = 0;
        std::int64_t partial = 0;
    };

    // The records whose search text holds every term (a plain, case-sensitive substring
    // test on texts that are already folded), each kind in rowid order: the same lists
    // as matching the terms with instr in SQL and mapping the matched rows.
    SearchResults search(db::Connection& connection, const QStringList& terms);
    // The same matches with the tracks as their ids.
    SearchMatches matches(db::Connection& connection, const QStringList& terms);
    // Every kind brought up to date; the snapshot of that state, also published.
    std::shared_ptr<const CatalogSearchSnapshot> current(db::Connection& connection);

    // Every track in rowid order with its artists, as LocalQueries::allTracks reads them,
    // brought up to date the way a search brings them: after a write of a few rows, only
    // those are read again. The watched list of every track is this list, so that a
    // scan batch or a stored gain does not read the whole library again.
    QList<Track> tracks(db::Connection& connection);
    // The same list with its generation and, after writes of a few rows, the edit that
    // made it from the generation handed out before: the watched list is this one, so
    // that who holds that list learns what changed without comparing every track.
    TrackList trackList(db::Connection& connection);

    // The tracks of the last tracks() grouped by their folders: made on first use and
    // kept until the tracks change, so that the folder reads of a page (and of each page
    // after it) do not group every track of the library again. Member i is the i-th track
    // of that list.
    const FolderGroups& folderGroups();
    // The index kept with connection.
    static CatalogSearchIndex& of(db::Connection& connection) {
        return connection.derived<CatalogSearchIndex>();
    }

    const Refreshes& trackRefreshes() const noexcept { return trackRefreshes_; }
    const std::shared_ptr<CatalogSearchBoard>& board() const noexcept { return board_; }

private:
    // A list handed to readers on other threads as a shared, immutable snapshot. The
    // snapshots it left behind are let go here, on the database thread, once no reader
    // holds them: a reader letting go of the last answer that held one frees nothing.
    template <class T>
    class Snapshots {
    public:
        // A snapshot of list as it is now; the same one while list has not changed.
        std::shared_ptr<const QList<T>> of(const QList<T>& list);
        // Lets go of the snapshots no reader holds any more, the current one too (list,
        // no longer shared with it, then changes in place again).
        void release();

    private:
        std::shared_ptr<const QList<T>> current_;
        std::vector<std::shared_ptr<const QList<T>>> retired_;
    };

    template <class Record>
    struct Section {
        db::Connection::ChangeStamp stamp;
        bool loaded = false;
        SearchTexts texts;      // parallel to records
        QList<Record> records;  // rowid order
        Snapshots<Record> shared;
    };

    // The tracks also keep what a partial refresh needs, each in rowid order.
    struct TrackSection : Section<Track> {
        bool keyed = false;                 // rowids and idHashes match records
        std::vector<std::int64_t> rowids;   // parallel to records
        std::vector<std::size_t> idHashes;  // parallel to records: hash of the UTF-8 id
        // Parallel to records: a search copies its matches' ids from here, in one run
        // through memory, rather than from each matched record.
        QStringList ids;
        Snapshots<QString> sharedIds;
        // Every track_artists row: its rowid and the hash of its track id, so that the
        // track a changed or deleted credit belonged to is known.
        std::vector<std::pair<std::int64_t, std::size_t>> credits;
    };

    void refresh(db::Connection& connection);
    // Publishes the state the index is in when every kind has been read and it changed.
    void publish();
    void releaseSnapshots();
    void refreshTracks(db::Connection& connection);
    void reloadTracks(db::Connection& connection);
    // Fills edit with how the records changed; false when they must be read whole.
    bool refreshChangedTracks(db::Connection& connection, const db::Connection::ChangeStamp& now,
                              ListEdit& edit);

    TrackSection tracks_;
    std::optional<FolderGroups> folderGroups_;  // views tracks_.records as they are
    SharedTrackStrings strings_;
    // Counts the refreshes that changed a kind; a snapshot carries it.
    std::uint64_t generation_ = 1;
    std::shared_ptr<const CatalogSearchSnapshot> published_;
    std::shared_ptr<CatalogSearchBoard> board_ = std::make_shared<CatalogSearchBoard>();
    Refreshes trackRefreshes_;
    // A new generation whenever the records change; the edit leads to it from the one
    // handed out last (or, when that one is not its start, from the one before), unless
    // the records were read whole.
    std::uint64_t trackGeneration_ = 0;
    std::shared_ptr<const ListEdit> trackEdit_;
    qsizetype editFromSize_ = 0;     // the tracks of the generation the edit leads from
    std::uint64_t handedOut_ = 0;    // the generation trackList() handed out last
    Section<Album> albums_;
    Section<Artist> artists_;
    Section<Playlist> playlists_;
};

}  // namespace lumora
