/*
 * Fills a test database with rows. The helpers insert through the connection they are given, so
 * they are called inside a database job. Titles and names are derived from the id, such as "Title
 * tr_1", which lets tests know the text to expect. StatementLog records the SQL run on a
 * connection so that a test can count it.
 */
#pragma once

#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "domain/track.h"

#include <QStringList>

#include <optional>

namespace lumora::test {

// One track row with what the tests care about; the rest takes plain defaults.
struct TrackSpec {
    QString id{};
    QString albumId = QStringLiteral("al_1");
    std::int64_t disc = 1;
    std::int64_t number = 0;
    QStringList artists{};
    QString searchText{};
    std::optional<std::int64_t> year{};
    std::optional<QString> artwork{};
    QString location{};  // "/music/<id>.flac" when empty
    QString codec = QStringLiteral("flac");
    std::int64_t sampleRate = 44100;
};

// The ids of tracks, in their order.
inline QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    for (const Track& t : tracks)
        ids << t.id;
    return ids;
}

// Writes the track and one credit per artist, with the index in the list as its position. No album
// or artist rows are made; a test that needs them adds them itself.
inline void addTrack(db::Connection& c, const TrackSpec& spec) {
    auto row = db::TracksCompanion::insert(
        spec.id, spec.location.isEmpty() ? QStringLiteral("/music/%1.flac").arg(spec.id)
                                         : spec.location,
        1000, 2000, QStringLiteral("Title ") + spec.id, spec.albumId, spec.codec, 5000);
    row.discNo = spec.disc;
    row.trackNo = spec.number;
    row.searchText = spec.searchText;
    row.year = spec.year;
    row.artworkPath = spec.artwork;
    row.sampleRate = spec.sampleRate;
    db::insertRow<db::TracksTable>(c, row);
    for (qsizetype i = 0; i < spec.artists.size(); ++i) {
        db::insertRow<db::TrackArtistsTable>(
            c, db::TrackArtistsCompanion::insert(spec.id, spec.artists[i], i));
    }
}

inline void addAlbum(db::Connection& c, const QString& id, std::optional<QString> albumArtist = {},
                     std::optional<std::int64_t> year = {}, std::optional<QString> artwork = {},
                     const QString& searchText = {}) {
    auto row = db::AlbumsCompanion::insert(id, QStringLiteral("Album ") + id);
    row.albumArtistId = albumArtist;
    row.year = year;
    row.artworkPath = artwork;
    row.searchText = searchText;
    db::insertRow<db::AlbumsTable>(c, row);
}

inline void addArtist(db::Connection& c, const QString& id, const QString& searchText = {}) {
    auto row = db::ArtistsCompanion::insert(id, QStringLiteral("Artist ") + id, id);
    row.searchText = searchText;
    db::insertRow<db::ArtistsTable>(c, row);
}

// The index in trackIds becomes the position of the entry; an empty list leaves a playlist without
// tracks.
inline void addPlaylist(db::Connection& c, const QString& id, const QStringList& trackIds,
                        const QString& searchText = {}) {
    auto row = db::PlaylistsCompanion::insert(id, QStringLiteral("List ") + id, 1, 2);
    row.searchText = searchText;
    db::insertRow<db::PlaylistsTable>(c, row);
    for (qsizetype i = 0; i < trackIds.size(); ++i) {
        db::insertRow<db::PlaylistTracksTable>(
            c, db::PlaylistTracksCompanion::insert(id, i, trackIds[i]));
    }
}

// The second value differs from play to play: a count of 3 gives 100, 101 and 102. Another call
// for the same track starts at 100 again.
inline void addPlays(db::Connection& c, const QString& trackId, int count) {
    for (int i = 0; i < count; ++i)
        db::insertRow<db::PlaysTable>(c, db::PlaysCompanion::insert(trackId, 100 + i));
}

// Statements run while the object lives.
class StatementLog {
public:
    explicit StatementLog(db::Connection& c) : connection_(c) {
        // The trace function keeps a pointer to this object, which is why copying is deleted and
        // the destructor takes the trace off again.
        c.setTrace([this](const std::string& sql) { statements_.push_back(sql); });
    }
    ~StatementLog() { connection_.setTrace({}); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // Counts statements, not occurrences: one that contains the part twice adds 1. The match is
    // case-sensitive.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& s : statements_)
            n += s.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::size_t size() const { return statements_.size(); }

private:
    // Held by reference and used in the destructor, so the connection has to outlive the log.
    db::Connection& connection_;
    std::vector<std::string> statements_;
};

}  // namespace lumora::test
