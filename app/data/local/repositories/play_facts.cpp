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

const PlayFacts& PlayFacts::of(Connection& c) {
    static const std::vector<std::string> tables{"plays", "tracks", "track_artists"};
    PlayFacts& facts = c.derived<PlayFacts>();
    const Connection::ChangeStamp stamp = c.changeStamp(tables);
    if (facts.stamp == stamp && stamp.otherCommits >= 0)
        return facts;
    facts = PlayFacts{};
    QHash<QString, int> trackIndex;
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
    c.query("SELECT track_id, played_at, listened_ms FROM plays ORDER BY played_at", {},
            [&](const SQLite::Statement& s) {
                Play play;
                play.track = trackIndex.value(db::columnText(s, 0), -1);
                play.at = s.getColumn(1).getInt64();
                play.timed = !s.getColumn(2).isNull();
                play.listened = play.timed ? s.getColumn(2).getInt64() : 0;
                facts.plays.push_back(play);
            });
    facts.stamp = stamp;
    return facts;
}

}  // namespace lumora
