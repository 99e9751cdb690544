#include "data/local/catalog_search_index.h"

#include "core/platform/memory.h"
#include "data/local/db/table_ops.h"
#include "data/local/local_queries.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

namespace lumora {

using db::Connection;

namespace {

// Unique in the process, so that no two indexes (a database opened again) hand out the
// same generation for different tracks.
std::uint64_t nextTrackGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::size_t hashOf(std::string_view utf8) noexcept {
    return std::hash<std::string_view>{}(utf8);
}

std::string_view columnBytes(const SQLite::Statement& s, int index) {
    const SQLite::Column column = s.getColumn(index);
    const auto* data = static_cast<const char*>(column.getBlob());
    return data ? std::string_view(data, static_cast<std::size_t>(column.getBytes()))
                : std::string_view();
}

std::size_t rowCount(Connection& c, const std::string& table) {
    std::size_t count = 0;
    c.query("SELECT count(*) FROM " + table, {}, [&](const SQLite::Statement& s) {
        count = static_cast<std::size_t>(s.getColumn(0).getInt64());
    });
    return count;
}

std::vector<std::int64_t> distinctSorted(std::span<const std::int64_t> rowids) {
    std::vector<std::int64_t> out(rowids.begin(), rowids.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The rowids as one bound parameter, so that a single statement serves every count.
db::SqlValue rowidArray(const std::vector<std::int64_t>& rowids) {
    QString json = QStringLiteral("[");
    for (const std::int64_t rowid : rowids) {
        if (json.size() > 1)
            json += QLatin1Char(',');
        json += QString::number(rowid);
    }
    json += QLatin1Char(']');
    return json;
}

bool contains(const std::vector<std::int64_t>& sorted, std::int64_t rowid) {
    return std::binary_search(sorted.begin(), sorted.end(), rowid);
}

// Whether section holds what its tables hold now.
template <class Section>
bool isCurrent(Connection& c, const Section& section, const std::vector<std::string>& tables) {
    const Connection::ChangeStamp stamp = c.changeStamp(tables);
    return section.loaded && section.stamp == stamp && stamp.otherCommits >= 0;
}

// Reloads section from its tables when they may have changed since it was read; whether
// it did. The stamp is taken before reading, so a change that lands during the read only
// causes one more reload.
template <class Section, class Load>
bool refreshSection(Connection& c, Section& section, const std::vector<std::string>& tables,
                    Load load) {
    const Connection::ChangeStamp stamp = c.changeStamp(tables);
    if (section.loaded && section.stamp == stamp && stamp.otherCommits >= 0)
        return false;
    section.loaded = false;
    section.texts.clear();
    section.records.clear();
    load(section);
    section.stamp = stamp;
    section.loaded = true;
    return true;
}

template <class Record>
QList<Record> matching(const SearchTexts& texts, const QList<Record>& records,
                       const std::vector<std::string>& terms) {
    QList<Record> out;
    for (const std::int32_t i : texts.matching(terms))
        out.push_back(records[i]);
    return out;
}

std::string_view utf8(const QString& text, QByteArray& storage) {
    storage = text.toUtf8();
    return {storage.constData(), static_cast<std::size_t>(storage.size())};
}

}  // namespace

template <class T>
std::shared_ptr<const QList<T>> CatalogSearchIndex::Snapshots<T>::of(const QList<T>& list) {
    if (!current_ || !current_->isSharedWith(list)) {
        if (current_)
            retired_.push_back(std::move(current_));
        current_ = std::make_shared<const QList<T>>(list);
    }
    return current_;
}

template <class T>
void CatalogSearchIndex::Snapshots<T>::release() {
    // Readers copy a snapshot only from a copy they hold (an answer, a published state):
    // one that no reader holds stays so.
    std::erase_if(retired_, [](const auto& snapshot) { return snapshot.use_count() == 1; });
    if (current_ && current_.use_count() == 1)
        current_.reset();
}

void CatalogSearchIndex::releaseSnapshots() {
    tracks_.sharedIds.release();
    albums_.shared.release();
    artists_.shared.release();
}

void CatalogSearchBoard::publish(std::shared_ptr<const CatalogSearchSnapshot> snapshot) {
    const std::uint64_t generation = snapshot->generation;
    {
        std::lock_guard lock(mutex_);
        std::swap(latest_, snapshot);
    }
    generation_.store(generation);
}

std::shared_ptr<const CatalogSearchSnapshot> CatalogSearchBoard::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

QList<Track> CatalogSearchIndex::tracks(Connection& c) {
    releaseSnapshots();
    refreshTracks(c);
    // Published only beside the other kinds as they are now: a state never pairs the
    // tracks a scan batch wrote with albums or artists that batch has changed since.
    if (isCurrent(c, albums_, {"albums"}) && isCurrent(c, artists_, {"artists"}) &&
        isCurrent(c, playlists_, {"playlists", "playlist_tracks"}))
        publish();
    return tracks_.records;
}

TrackList CatalogSearchIndex::trackList(Connection& c) {
    TrackList list;
    list.records = tracks(c);
    list.generation = trackGeneration_;
    list.edit = trackEdit_;
    handedOut_ = trackGeneration_;
    return list;
}

const FolderGroups& CatalogSearchIndex::folderGroups() {
    if (!folderGroups_)
        folderGroups_.emplace(FolderGroups::of(tracks_.records));
    return *folderGroups_;
}

void CatalogSearchIndex::publish() {
    if (!tracks_.loaded || !albums_.loaded || !artists_.loaded || !playlists_.loaded)
        return;
    if (published_ && published_->generation == generation_)
        return;
    auto snapshot = std::make_shared<CatalogSearchSnapshot>();
    snapshot->generation = generation_;
    snapshot->trackTexts = tracks_.texts;
    snapshot->trackIds = tracks_.sharedIds.of(tracks_.ids);
    snapshot->albumTexts = albums_.texts;
    snapshot->albums = albums_.shared.of(albums_.records);
    snapshot->artistTexts = artists_.texts;
    snapshot->artists = artists_.shared.of(artists_.records);
    snapshot->playlistTexts = playlists_.texts;
    snapshot->playlists = playlists_.records;
    published_ = snapshot;
    board_->publish(std::move(snapshot));
    // The lists of the state just replaced go now, unless a query still reads them.
    releaseSnapshots();
}

std::shared_ptr<const CatalogSearchSnapshot> CatalogSearchIndex::current(Connection& c) {
    refresh(c);
    return published_;
}

void CatalogSearchIndex::refreshTracks(Connection& c) {
    const Connection::ChangeStamp trackStamp = c.changeStamp({"tracks", "track_artists"});
    if (!tracks_.loaded || tracks_.stamp != trackStamp || trackStamp.otherCommits < 0) {
        // The groups view the records about to change.
        folderGroups_.reset();
        ++generation_;
        ListEdit edit;
        const auto sizeBefore = tracks_.records.size();
        if (refreshChangedTracks(c, trackStamp, edit)) {
            ++trackRefreshes_.partial;
            if (!edit.written.empty() || !edit.removed.empty()) {
                // A read between a write and the watched list's next run (a search, a
                // folder page) makes a generation no one was handed: the edit then goes
                // on from the one handed out last, which the list's holder has.
                if (trackEdit_ && trackEdit_->from == handedOut_ &&
                    handedOut_ != trackGeneration_) {
                    edit = followedBy(*trackEdit_, edit, editFromSize_);
                } else {
                    edit.from = trackGeneration_;
                    editFromSize_ = sizeBefore;
                }
                trackGeneration_ = nextTrackGeneration();
                trackEdit_ = std::make_shared<const ListEdit>(std::move(edit));
            }
        } else {
            reloadTracks(c);
            trackGeneration_ = nextTrackGeneration();
            trackEdit_.reset();
        }
        tracks_.stamp = trackStamp;
        tracks_.loaded = true;
        // The next refresh reads the rows written from here on, however many they are.
        c.holdChangedRowids("tracks", trackStamp.tableWrites[0]);
        c.holdChangedRowids("track_artists", trackStamp.tableWrites[1]);
    }
}


void CatalogSearchIndex::refresh(Connection& c) {
    releaseSnapshots();
    refreshTracks(c);
    bool read = refreshSection(c, albums_, {"albums"}, [&c](Section<Album>& section) {
        for (const db::AlbumRow& row :
             db::selectRows<db::AlbumsTable>(c, "ORDER BY " + LocalQueries::rowOrder("albums"))) {
            QByteArray bytes;
            section.texts.append(utf8(row.searchText, bytes));
            section.records.push_back(LocalQueries::mapAlbum(row));
        }
    });
    read |= refreshSection(c, artists_, {"artists"}, [&c](Section<Artist>& section) {
        for (const db::ArtistRow& row :
             db::selectRows<db::ArtistsTable>(c, "ORDER BY " + LocalQueries::rowOrder("artists"))) {
            QByteArray bytes;
            section.texts.append(utf8(row.searchText, bytes));
            section.records.push_back(LocalQueries::mapArtist(row));
        }
    });
    read |= refreshSection(
        c, playlists_, {"playlists", "playlist_tracks"}, [&c](Section<Playlist>& section) {
            // Paired by id: each read sees the file as it is when it runs.
            QHash<QString, QByteArray> texts;
            c.query("SELECT id, search_text FROM playlists", {}, [&](const SQLite::Statement& s) {
                const SQLite::Column text = s.getColumn(1);
                texts.insert(db::columnText(s, 0),
                             QByteArray(static_cast<const char*>(text.getBlob()), text.getBytes()));
            });
            section.records = LocalQueries::playlists(c);
            for (const Playlist& playlist : section.records) {
                const QByteArray text = texts.value(playlist.id);
                section.texts.append(std::string_view(text.constData(), text.size()));
            }
        });
    if (read)
        ++generation_;
    publish();
}

void CatalogSearchIndex::reloadTracks(Connection& c) {
    TrackSection& section = tracks_;
    section.loaded = false;
    section.keyed = false;
    section.texts.clear();
    section.records.clear();
    section.rowids.clear();
    section.idHashes.clear();
    section.ids.clear();
    section.credits.clear();
    const std::size_t count = rowCount(c, "tracks");
    section.texts.reserve(count);
    section.records = LocalQueries::readTracks(
        c, "ORDER BY " + LocalQueries::rowOrder("tracks"), {}, count,
        [&](const db::TrackRow& row) {
            QByteArray bytes;
            section.texts.append(utf8(row.searchText, bytes));
        },
        &strings_);
    section.ids.reserve(section.records.size());
    for (const Track& track : std::as_const(section.records))
        section.ids.push_back(track.id);
    section.rowids.reserve(count);
    section.idHashes.reserve(count);
    c.query("SELECT rowid, id FROM tracks ORDER BY rowid", {}, [&](const SQLite::Statement& s) {
        section.rowids.push_back(s.getColumn(0).getInt64());
        section.idHashes.push_back(hashOf(columnBytes(s, 1)));
    });
    c.query("SELECT rowid, track_id FROM track_artists ORDER BY rowid", {},
            [&](const SQLite::Statement& s) {
                section.credits.emplace_back(s.getColumn(0).getInt64(), hashOf(columnBytes(s, 1)));
            });
    // Reads that ran on either side of another connection's commit may not pair up; that
    // commit makes the next refresh read everything again anyway.
    section.keyed = section.rowids.size() == static_cast<std::size_t>(section.records.size());
    ++trackRefreshes_.whole;
    // The whole read filled the page cache and left the memory of its rows, statements
    // and credit lists free but kept; from here on only written rows are read, so neither
    // is needed again soon.
    c.releaseCachedPages();
    platform::returnFreedMemory();
}

// Reads again only the tracks whose rows or credits this connection changed since they
// were read, however many, and splices them into rowid order. False when that cannot be
// done soundly (a change SQLite did not attribute, another connection's commit, changes
// no longer kept, rows that went unreported), which leaves a whole reload.
bool CatalogSearchIndex::refreshChangedTracks(Connection& c, const Connection::ChangeStamp& now,
                                              ListEdit& edit) {
    TrackSection& section = tracks_;
    const Connection::ChangeStamp& then = section.stamp;
    if (!section.loaded || !section.keyed || now.otherCommits < 0 ||
        now.otherCommits != then.otherCommits || now.unattributed != then.unattributed)
        return false;
    const auto trackWrites = c.changedRowids("tracks", then.tableWrites[0]);
    const auto creditWrites = c.changedRowids("track_artists", then.tableWrites[1]);
    if (!trackWrites || !creditWrites)
        return false;
    std::vector<std::int64_t> changed = distinctSorted(*trackWrites);
    const std::vector<std::int64_t> changedCredits = distinctSorted(*creditWrites);

    // From here on a failed read leaves the section to be read again whole.
    section.loaded = false;
    if (!changedCredits.empty()) {
        // The tracks a changed credit belonged to before and belongs to now.
        std::vector<std::pair<std::int64_t, std::size_t>> current;
        c.query(
            "SELECT rowid, track_id FROM track_artists WHERE rowid IN (SELECT value FROM "
            "json_each(?)) ORDER BY rowid",
            {rowidArray(changedCredits)}, [&](const SQLite::Statement& s) {
                current.emplace_back(s.getColumn(0).getInt64(), hashOf(columnBytes(s, 1)));
            });
        std::vector<std::size_t> affected;
        std::vector<std::pair<std::int64_t, std::size_t>> credits;
        credits.reserve(section.credits.size() + current.size());
        auto next = current.begin();
        for (const auto& credit : section.credits) {
            for (; next != current.end() && next->first < credit.first; ++next)
                credits.push_back(*next);
            if (contains(changedCredits, credit.first))
                affected.push_back(credit.second);
            else
                credits.push_back(credit);
        }
        credits.insert(credits.end(), next, current.end());
        for (const auto& credit : current)
            affected.push_back(credit.second);
        std::sort(affected.begin(), affected.end());
        for (std::size_t i = 0; i < section.idHashes.size(); ++i) {
            if (std::binary_search(affected.begin(), affected.end(), section.idHashes[i]))
                changed.push_back(section.rowids[i]);
        }
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        section.credits = std::move(credits);
        // A credit deleted to resolve a REPLACE conflict was never reported.
        if (rowCount(c, "track_artists") != section.credits.size())
            return false;
    }
    if (changed.empty()) {
        section.loaded = true;
        return true;
    }

    // The changed rows as they are now; those gone were deleted.
    std::vector<db::TrackRow> rows;
    std::vector<std::int64_t> freshRowids;
    std::vector<std::size_t> freshHashes;
    {
        static const std::string sql = "SELECT rowid, id, " + db::columnList<db::TracksTable>() +
                                       " FROM tracks WHERE rowid IN (SELECT value FROM "
                                       "json_each(?)) ORDER BY rowid";
        Connection::Lease statement = c.prepare(sql, {rowidArray(changed)});
        std::optional<db::RowMapper<db::TracksTable>> mapper;
        while (statement->executeStep()) {
            if (!mapper)
                mapper.emplace(*statement);
            rows.push_back(mapper->map(*statement));
            freshRowids.push_back(statement->getColumn(0).getInt64());
            freshHashes.push_back(hashOf(columnBytes(*statement, 1)));
        }
    }
    // The credits of a part of the library through their index; of most of it, the table.
    QList<Track> fresh = LocalQueries::tracksFromRows(c, rows,
                                                      rows.size() < section.rowids.size() / 2
                                                          ? LocalQueries::ManyCredits::byTrackIds
                                                          : LocalQueries::ManyCredits::wholeTable,
                                                      &strings_);
    std::vector<QByteArray> freshTexts;
    freshTexts.reserve(rows.size());
    for (const db::TrackRow& row : rows)
        freshTexts.push_back(row.searchText.toUtf8());
    auto freshText = [&](std::size_t f) {
        return std::string_view(freshTexts[f].constData(),
                                static_cast<std::size_t>(freshTexts[f].size()));
    };

    // Updated rows, and rows added after the last one, leave every other track where it
    // is: the usual writes (tags read again, loudness stored, new files scanned) then
    // touch only their own entries.
    const std::size_t kept = section.rowids.size();
    std::vector<std::size_t> positions;  // of each fresh row among the kept; kept if added
    positions.reserve(rows.size());
    bool inPlace = true;
    for (std::size_t i = 0, f = 0; inPlace && i < changed.size(); ++i) {
        const bool isFresh = f < rows.size() && freshRowids[f] == changed[i];
        const auto at = std::lower_bound(section.rowids.begin(), section.rowids.end(), changed[i]);
        const bool isKept = at != section.rowids.end() && *at == changed[i];
        if (isFresh) {
            ++f;
            if (isKept || at == section.rowids.end())
                positions.push_back(static_cast<std::size_t>(at - section.rowids.begin()));
            else
                inPlace = false;
        } else if (isKept) {
            inPlace = false;
        }
    }
    if (inPlace) {
        bool sameLengths = true;
        for (std::size_t f = 0; f < positions.size(); ++f) {
            if (positions[f] < kept && section.texts.at(positions[f]).size() != freshText(f).size())
                sameLengths = false;
        }
        if (!sameLengths) {
            SearchTexts texts;
            texts.reserve(kept + rows.size());
            for (std::size_t i = 0, f = 0; i < kept; ++i) {
                if (f < positions.size() && positions[f] == i)
                    texts.append(freshText(f++));
                else
                    texts.append(section.texts.at(i));
            }
            section.texts = std::move(texts);
        }
        for (std::size_t f = 0; f < positions.size(); ++f) {
            const std::size_t at = positions[f];
            if (at == kept) {
                edit.written.emplace_back(-1, section.records.size());
                section.ids.push_back(fresh[static_cast<qsizetype>(f)].id);
                section.records.push_back(std::move(fresh[static_cast<qsizetype>(f)]));
                section.rowids.push_back(freshRowids[f]);
                section.idHashes.push_back(freshHashes[f]);
                section.texts.append(freshText(f));
                continue;
            }
            // Rewritten only when it changed: the list may be shared with a search's answer.
            if (std::as_const(section.ids).at(static_cast<qsizetype>(at)) !=
                fresh[static_cast<qsizetype>(f)].id)
                section.ids[static_cast<qsizetype>(at)] = fresh[static_cast<qsizetype>(f)].id;
            // A row written again as it was (a rescan of an unchanged file) changes nothing.
            const auto position = static_cast<qsizetype>(at);
            if (!(std::as_const(section.records).at(position) ==
                  fresh[static_cast<qsizetype>(f)])) {
                section.records[position] = std::move(fresh[static_cast<qsizetype>(f)]);
                edit.written.emplace_back(position, position);
            }
            section.idHashes[at] = freshHashes[f];
            if (sameLengths)
                section.texts.overwrite(at, freshText(f));
        }
    } else {
        // Merge by rowid: a fresh row replaces or joins the kept ones, a changed rowid
        // without a fresh row is dropped. The texts buffer is rebuilt from the kept texts.
        QList<Track> records;
        records.reserve(static_cast<qsizetype>(kept + rows.size()));
        std::vector<std::int64_t> rowids;
        rowids.reserve(kept + rows.size());
        std::vector<std::size_t> idHashes;
        idHashes.reserve(kept + rows.size());
        QStringList ids;
        ids.reserve(static_cast<qsizetype>(kept + rows.size()));
        SearchTexts texts;
        texts.reserve(kept + rows.size());
        std::size_t f = 0;
        // before: the fresh row's position among the kept, or -1 for a new row.
        auto takeFresh = [&](qsizetype before) {
            const Track& record = fresh[static_cast<qsizetype>(f)];
            if (before < 0 || !(std::as_const(section.records).at(before) == record))
                edit.written.emplace_back(before, records.size());
            ids.push_back(fresh[static_cast<qsizetype>(f)].id);
            records.push_back(std::move(fresh[static_cast<qsizetype>(f)]));
            rowids.push_back(freshRowids[f]);
            idHashes.push_back(freshHashes[f]);
            texts.append(freshText(f));
            ++f;
        };
        for (std::size_t i = 0; i < kept; ++i) {
            const std::int64_t rowid = section.rowids[i];
            while (f < rows.size() && freshRowids[f] < rowid)
                takeFresh(-1);
            if (contains(changed, rowid)) {
                if (f < rows.size() && freshRowids[f] == rowid)
                    takeFresh(static_cast<qsizetype>(i));
                else
                    edit.removed.push_back(static_cast<qsizetype>(i));
                continue;
            }
            // Read, not taken: the list may be shared with its readers.
            records.push_back(std::as_const(section.records).at(static_cast<qsizetype>(i)));
            ids.push_back(std::as_const(section.ids).at(static_cast<qsizetype>(i)));
            rowids.push_back(rowid);
            idHashes.push_back(section.idHashes[i]);
            texts.append(section.texts.at(i));
        }
        while (f < rows.size())
            takeFresh(-1);
        section.records = std::move(records);
        section.rowids = std::move(rowids);
        section.idHashes = std::move(idHashes);
        section.ids = std::move(ids);
        section.texts = std::move(texts);
    }
    // A track deleted to resolve a REPLACE conflict, or whose rowid an UPDATE changed,
    // was never reported.
    if (rowCount(c, "tracks") != section.rowids.size())
        return false;
    section.loaded = true;
    return true;
}

namespace {

// Compared as UTF-8, the form in which SQL binds and stores them: a byte match of valid
// UTF-8 is a character match.
std::vector<std::string> utf8Terms(const QStringList& queryTerms) {
    std::vector<std::string> terms;
    terms.reserve(static_cast<std::size_t>(queryTerms.size()));
    for (const QString& term : queryTerms)
        terms.push_back(term.toStdString());
    return terms;
}

}  // namespace

SearchResults CatalogSearchIndex::search(Connection& c, const QStringList& queryTerms) {
    refresh(c);
    const std::vector<std::string> terms = utf8Terms(queryTerms);
    SearchResults results;
    results.tracks = matching(tracks_.texts, tracks_.records, terms);
    results.albums = matching(albums_.texts, albums_.records, terms);
    results.artists = matching(artists_.texts, artists_.records, terms);
    results.playlists = matching(playlists_.texts, playlists_.records, terms);
    return results;
}

SearchMatches CatalogSearchIndex::matches(Connection& c, const QStringList& queryTerms) {
    return current(c)->matches(queryTerms);
}

SearchMatches CatalogSearchSnapshot::matches(const QStringList& queryTerms) const {
    const std::vector<std::string> terms = utf8Terms(queryTerms);
    SearchMatches results;
    results.trackIds = {trackIds, trackTexts.matching(terms)};
    results.albums = {albums, albumTexts.matching(terms)};
    results.artists = {artists, artistTexts.matching(terms)};
    results.playlists = matching(playlistTexts, playlists, terms);
    return results;
}

}  // namespace lumora
