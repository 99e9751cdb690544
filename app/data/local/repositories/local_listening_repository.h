#pragma once

#include "data/local/local_queries.h"
#include "domain/repositories.h"

namespace lumora {

// Plays, likes and the two "recent" lists over the library database. Keeps no state:
// every call reads or writes the database.
class LocalListeningRepository final : public ListeningRepository {
public:
    explicit LocalListeningRepository(LocalQueries queries) : queries_(std::move(queries)) {}

    void recordPlay(const QString& trackId, QObject* receiver,
                    Reply<std::optional<qint64>> done) override;
    void setListened(qint64 playId, std::chrono::milliseconds listened, QObject* receiver,
                     Reply<void> done) override;
    void resumablePlay(const QString& trackId, std::chrono::milliseconds maxAge, QObject* receiver,
                       Reply<std::optional<ResumablePlay>> done) override;
    void recentlyPlayedTracks(int limit, QObject* receiver, Reply<QList<Track>> done) override;
    void recentlyAddedAlbums(int limit, QObject* receiver, Reply<QList<Album>> done) override;
    void toggleLike(const QString& trackId, QObject* receiver, Reply<void> done) override;
    Subscription watchLikedTrackIds(QObject* receiver, StreamSink<QStringList> sink) override;

    // The liked ids oldest like first (QSet keeps no order, so the order is given here).
    static QStringList likedTrackIdsInOrder(db::Connection& c);

private:
    LocalQueries queries_;
};

}  // namespace lumora
