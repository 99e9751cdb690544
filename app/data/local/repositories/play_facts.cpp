#include "data/local/repositories/play_facts.h"

#include <algorithm>

namespace lumora {

using db::Connection;

std::pair<std::size_t, std::size_t> PlayFacts::between(std::int64_t start, std::int64_t end) const {
    auto byTime = [](const Play& p, std::int64_t t) { return p.at < t; };
    const auto from = std::lower_bound(plays.begin(), plays.end(), start, byTime);
    const auto to = std::lower_bound(from, plays.end(), std::max(start, end), byTime);
    return {static_cast<std::size_t>(from - plays.begin()),
            static_cast<std::size_t>(to - plays.begin())};
}

namespace {

// More changed plays than this are read again faster as a whole.
constexpr std::size_t kMostChangedPlays = 4096;

PlayFacts::Play playOf(const SQLite::Statement& s, const QHash<QString, int>& trackIndex) {
    PlayFacts::Play play;
    play.rowid = s.getColumn(0).getInt64();
    play.track = trackIndex.value(db::columnText(s, 1), -1);
    play.at = s.getColumn(2).getInt64();
    play.timed = !s.getColumn(3).isNull();
    play.listened = play.timed ? s.getColumn(3).getInt64() : 0;
    return play;
}

// Reads again only the plays this connection wrote since the facts were read, when nothing
// else they stand on changed. False when that cannot be done soundly (another
// connection's commit, a change SQLite did not attribute, a write to tracks or their
// artists, more writes than kept or worth it, rows that went unreported), which leaves a
// whole read; the facts may then be half updated.
bool refreshWrittenPlays(Connection& c, PlayFacts& facts, const Connection::ChangeStamp& now) {
    const Connection::ChangeStamp& then = facts.stamp;
    if (then.otherCommits < 0 || now.otherCommits != then.otherCommits ||
        now.unattributed != then.unattributed || now.tableWrites[1] != then.tableWrites[1] ||
        now.tableWrites[2] != then.tableWrites[2])
        return false;
    const auto writes = c.changedRowids("plays", then.tableWrites[0]);
    if (!writes || writes->size() > 4 * kMostChangedPlays)
        return false;
    std::vector<std::int64_t> written(writes->begin(), writes->end());
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    if (written.size() > kMostChangedPlays)
        return false;

    // From here on a failed read leaves the facts to be read again whole.
    facts.stamp.otherCommits = -1;
    QString list = QStringLiteral("[");
    for (const std::int64_t rowid : written) {
        if (list.size() > 1)
            list += QLatin1Char(',');
        list += QString::number(rowid);
    }
    list += QLatin1Char(']');
    std::vector<PlayFacts::Play> fresh;
    c.query("SELECT rowid, track_id, played_at, listened_ms FROM plays WHERE rowid IN "
            "(SELECT value FROM json_each(?))",
            {list},
            [&](const SQLite::Statement& s) { fresh.push_back(playOf(s, facts.trackIndex)); });

    std::erase_if(facts.plays, [&written](const PlayFacts::Play& play) {
        return std::binary_search(written.begin(), written.end(), play.rowid);
    });
    auto byTime = [](std::int64_t t, const PlayFacts::Play& p) { return t < p.at; };
    for (const PlayFacts::Play& play : fresh) {
        const auto at = std::upper_bound(facts.plays.begin(), facts.plays.end(), play.at, byTime);
        facts.plays.insert(at, play);
    }
    // A play deleted to resolve a REPLACE conflict was never reported.
    std::int64_t count = -1;
    c.query("SELECT COUNT(*) FROM plays", {},
            [&count](const SQLite::Statement& s) { count = s.getColumn(0).getInt64(); });
    return count == static_cast<std::int64_t>(facts.plays.size());
}

}  // namespace

const PlayFacts& PlayFacts::of(Connection& c) {
    static const std::vector<std::string> tables{"plays", "tracks", "track_artists"};
    PlayFacts& facts = c.derived<PlayFacts>();
    const Connection::ChangeStamp stamp = c.changeStamp(tables);
    if (facts.stamp == stamp && stamp.otherCommits >= 0)
        return facts;
    if (refreshWrittenPlays(c, facts, stamp)) {
        facts.stamp = stamp;
        return facts;
    }
    facts = PlayFacts{};
    QHash<QString, int>& trackIndex = facts.trackIndex;
    QHash<QString, int> albumIndex;
    QHash<QString, int> artistIndex;
    auto indexOf = [](QHash<QString, int>& index, std::vector<QString>& names, QString name) {
        auto it = index.find(name);
        if (it != index.end())
            return *it;
        const int i = static_cast<int>(names.size());
        index.insert(name, i);
        names.push_back(std::move(name));
        return i;
    };
    c.query("SELECT id, album_id, duration_ms FROM tracks", {}, [&](const SQLite::Statement& s) {
        Track track;
        track.id = db::columnText(s, 0);
        track.album = indexOf(albumIndex, facts.albums, db::columnText(s, 1));
        track.durationMs = s.getColumn(2).getInt64();
        trackIndex.insert(track.id, static_cast<int>(facts.tracks.size()));
        facts.tracks.push_back(std::move(track));
    });
    c.query("SELECT track_id, artist_id FROM track_artists ORDER BY track_id, position", {},
            [&](const SQLite::Statement& s) {
                auto it = trackIndex.find(db::columnText(s, 0));
                if (it == trackIndex.end())
                    return;
                facts.tracks[static_cast<std::size_t>(*it)].artists.push_back(
                    indexOf(artistIndex, facts.artists, db::columnText(s, 1)));
            });
    c.query("SELECT rowid, track_id, played_at, listened_ms FROM plays ORDER BY played_at", {},
            [&](const SQLite::Statement& s) { facts.plays.push_back(playOf(s, trackIndex)); });
    facts.stamp = stamp;
    return facts;
}

}  // namespace lumora
