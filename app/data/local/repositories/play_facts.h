#pragma once

#include "data/local/db/connection.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace lumora {

// The plays with what the statistics need of their tracks, kept with the connection.
// Statistics over a year of plays then cost a pass over memory instead of grouping every
// play in SQL on each ask. After this connection's own writes to plays only the plays
// written are read again; any other change of plays, tracks or track artists reads
// everything again.
struct PlayFacts {
    struct Track {
        QString id;
        int album = 0;  // index into albums
        std::int64_t durationMs = 0;
        std::vector<int> artists;  // indices into artists
    };
    struct Play {
        std::int64_t at = 0;
        int track = -1;  // -1: the track left the library
        std::int64_t listened = 0;
        bool timed = true;  // false: no listened time recorded
        std::int64_t rowid = 0;
    };

    db::Connection::ChangeStamp stamp;
    std::vector<Track> tracks;
    std::vector<QString> albums;
    std::vector<QString> artists;
    std::vector<Play> plays;  // by time
    QHash<QString, int> trackIndex;  // track id -> index into tracks

    // A play counts when it has no listened time, or 30 seconds or half the track were heard.
    bool counted(const Play& play) const noexcept {
        if (!play.timed || play.listened >= 30000)
            return true;
        if (play.track < 0)
            return false;
        const std::int64_t duration = tracks[static_cast<std::size_t>(play.track)].durationMs;
        return duration > 0 && play.listened * 2 >= duration;
    }

    // The plays with start <= time < end.
    std::pair<std::size_t, std::size_t> between(std::int64_t start, std::int64_t end) const;

    static const PlayFacts& of(db::Connection& c);
};

}  // namespace lumora
