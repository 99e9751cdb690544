#pragma once

// A scanned library of generated tracks and plays written at chosen moments through the
// listening repository, with the statistics clock fixed at one moment.

#include "app_fixture.h"
#include "audio_fixture.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/local_queries.h"
#include "data/local/repositories/local_listening_repository.h"
#include "data/providers/data_entries.h"
#include "features/stats/stats_entries.h"
#include "temp_dir.h"
#include "wait.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace lumora::test {

// Wednesday, 12 March 2025, noon in Berlin: this week runs from 10 to 16 March.
inline QDateTime statsNow() {
    return QDateTime(QDate(2025, 3, 12), QTime(12, 0), Qt::LocalTime);
}

inline QDateTime statsAt(int y, int m, int d, int h = 20) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::LocalTime);
}

class StatsLibrary {
public:
    explicit StatsLibrary(AppServices& app)
        : app_(app),
          repository_(LocalQueries(app.services().get<AppDatabase>(), [this] { return clockMs_; })) {
        app.services().declare<stats::StatsClock>([](ServiceContainer&) {
            return std::make_unique<stats::StatsClock>([] { return statsNow(); });
        });
    }

    // `tracks` tracks "T001"… by `artists` artists, scanned; ids in title order.
    bool build(int tracks, int artists = 3) {
        const QDir dir(music_.path());
        for (int i = 1; i <= tracks; ++i) {
            const QString name = QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString file = dir.filePath(name + QStringLiteral(".flac"));
            AudioSpec spec;
            spec.container = AudioContainer::Flac;
            spec.signal = AudioSignal::Silence;
            spec.seconds = 0.2;
            AudioTags tags;
            tags.title = name;
            tags.artist = QStringLiteral("Artist %1").arg(i % artists);
            tags.album = QStringLiteral("Album %1").arg(i % artists);
            tags.albumArtist = tags.artist;
            if (!writeAudio(file, spec) || !writeTags(file, tags))
                return false;
        }
        if (!app_.addFolder(music_.path()))
            return false;
        auto& entry = app_.services().get<TracksEntry>();
        if (!waitUntil([&] { return entry.value().size() == tracks; }, 20000))
            return false;
        QList<Track> all = entry.value();
        std::sort(all.begin(), all.end(),
                  [](const Track& a, const Track& b) { return a.title < b.title; });
        ids.clear();
        for (const Track& t : all)
            ids.append(t.id);
        return true;
    }

    // A play of track i at `at`, with its listened time when given (else untimed).
    bool play(int i, const QDateTime& at, std::optional<std::chrono::milliseconds> listened) {
        clockMs_ = at.toMSecsSinceEpoch();
        std::optional<std::optional<qint64>> id;
        repository_.recordPlay(ids.value(i), &receiver_, [&](Result<std::optional<qint64>> r) {
            id = r.ok() ? *r : std::nullopt;
        });
        if (!waitUntil([&] { return id.has_value(); }) || !id->has_value())
            return false;
        if (!listened) {
            // Only plays older than the listened column lack it: write one as they stand.
            const qint64 playId = **id;
            return app_.services()
                .get<AppDatabase>()
                .runAndWait([playId](db::Connection& c) {
                    db::PlaysCompanion change;
                    change.listenedMs = std::optional<std::int64_t>();
                    db::updateRows<db::PlaysTable>(c, change, "id = ?",
                                                   {db::SqlValue(std::int64_t(playId))});
                    return 0;
                })
                .ok();
        }
        bool written = false;
        repository_.setListened(**id, *listened, &receiver_, [&](Result<void>) { written = true; });
        return waitUntil([&] { return written; });
    }

    QStringList ids;

private:
    AppServices& app_;
    TempDir music_;
    std::int64_t clockMs_ = 0;
    QObject receiver_;
    LocalListeningRepository repository_;
};

}  // namespace lumora::test
