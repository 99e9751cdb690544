/*
 * Replaces the track lookup and the plays table with data in memory. Each implemented query works
 * out its answer during the call and hands it to replyLater(), which queues only the delivery, so
 * changing the fake's data afterwards does not alter a reply under way. Tests call settle() to let
 * those replies arrive. The public members serve both to set up a case and to inspect its result.
 */
#pragma once

#include "audio/player/track_lookup.h"
#include "domain/repositories.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <chrono>
#include <vector>

namespace lumora::player::test {

// Replies later on the event loop, as the database worker does.
template <class T>
void replyLater(QObject* receiver, Reply<T> done, Result<T> result) {
    // The receiver can be destroyed while the reply is queued. The QPointer is null by then and
    // the callback is dropped instead of running against a dead object.
    QPointer<QObject> target(receiver);
    // Queued even when the caller is on the application's thread: a direct call would run the
    // callback before the requesting method has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, done = std::move(done), result = std::move(result)]() mutable {
            if (target)
                done(std::move(result));
        },
        Qt::QueuedConnection);
}

// A reply may start another request, whose own reply is queued in turn. Several passes let such a
// short chain finish, where one pass might deliver just its first link.
inline void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class FakeTrackLookup final : public TrackLookup {
public:
    QHash<QString, std::chrono::milliseconds> durations;  // the tracks that exist
    bool fail = false;

    void existingTrackIds(const QStringList& ids, QObject* receiver,
                          Reply<QSet<QString>> done) override {
        if (fail)
            return replyLater<QSet<QString>>(receiver, std::move(done), Error{"database gone"});
        QSet<QString> found;
        for (const QString& id : ids)
            if (durations.contains(id))
                found.insert(id);
        replyLater<QSet<QString>>(receiver, std::move(done), found);
    }
    void trackDuration(const QString& id, QObject* receiver,
                       Reply<std::optional<std::chrono::milliseconds>> done) override {
        using D = std::optional<std::chrono::milliseconds>;
        if (fail)
            return replyLater<D>(receiver, std::move(done), Error{"database gone"});
        // An id that is not in the table is a successful reply holding no duration, distinct from
        // the Error sent when fail is set.
        replyLater<D>(receiver, std::move(done),
                      durations.contains(id) ? D(durations.value(id)) : D());
    }
};

// The plays table in memory, with the rules of the listening repository.
class FakeListeningRepository final : public ListeningRepository {
public:
    struct Play {
        QString trackId;
        qint64 playedAtMs;
        std::optional<qint64> listenedMs;
    };
    std::vector<Play> plays;
    QStringList unknownTracks;
    std::vector<qint64> writes;  // every listened value written, in order
    int failWrites = 0;
    // Stays put unless a test changes it. At 100 days it leaves room to subtract an age of some
    // hours and remain positive.
    qint64 wallNowMs = 100LL * 24 * 3600 * 1000;

    void recordPlay(const QString& trackId, QObject* receiver,
                    Reply<std::optional<qint64>> done) override {
        std::optional<qint64> id;
        if (!unknownTracks.contains(trackId)) {
            plays.push_back({trackId, wallNowMs, std::nullopt});
            // Ids are the row's position counted from 1, so the first play gets id 1 and
            // setListened() subtracts 1 to find it. Rows must therefore not be removed or
            // reordered. An unknown track adds no row and gets an empty id.
            id = qint64(plays.size());
        }
        replyLater<std::optional<qint64>>(receiver, std::move(done), id);
    }
    void setListened(qint64 playId, std::chrono::milliseconds listened, QObject* receiver,
                     Reply<void> done) override {
        // Counts down, so a value of 1 fails just the next write. A failed write touches neither
        // the row nor the writes list.
        if (failWrites > 0) {
            --failWrites;
            return replyLater<void>(receiver, std::move(done), Error{"disk full"});
        }
        plays.at(size_t(playId - 1)).listenedMs = listened.count();
        writes.push_back(listened.count());
        replyLater<void>(receiver, std::move(done), Result<void>());
    }
    void resumablePlay(const QString& trackId, std::chrono::milliseconds maxAge, QObject* receiver,
                       Reply<std::optional<ResumablePlay>> done) override {
        std::optional<ResumablePlay> found;
        if (!plays.empty()) {
            // Only the newest row can be continued, and only if it is for the same track, has a
            // listened time and is no older than maxAge; an age equal to maxAge still counts.
            const Play& last = plays.back();
            if (last.trackId == trackId && last.listenedMs &&
                wallNowMs - last.playedAtMs <= maxAge.count())
                found = ResumablePlay{qint64(plays.size()),
                                      std::chrono::milliseconds(*last.listenedMs)};
        }
        replyLater<std::optional<ResumablePlay>>(receiver, std::move(done), found);
    }
    void recentlyPlayedTracks(int, QObject*, Reply<QList<Track>>) override {}
    void recentlyAddedAlbums(int, QObject*, Reply<QList<Album>>) override {}
    void toggleLike(const QString&, QObject*, Reply<void>) override {}
    Subscription watchLikedTrackIds(QObject*, StreamSink<QStringList>) override { return {}; }
};

}  // namespace lumora::player::test
