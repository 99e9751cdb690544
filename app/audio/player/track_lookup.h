#pragma once

#include "domain/async.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <optional>

namespace lumora {
class CatalogRepository;
}

namespace lumora::player {

// The little the player services ask of the catalogue: which tracks still exist, and
// how long a track is. Replies arrive on the UI thread while receiver lives.
class TrackLookup {
public:
    virtual ~TrackLookup() = default;
    virtual void existingTrackIds(const QStringList& trackIds, QObject* receiver,
                                  Reply<QSet<QString>> done) = 0;
    // None when the track is gone.
    virtual void trackDuration(const QString& trackId, QObject* receiver,
                               Reply<std::optional<std::chrono::milliseconds>> done) = 0;
};

// The lookups answered by the catalogue repository.
class CatalogTrackLookup final : public TrackLookup {
public:
    explicit CatalogTrackLookup(CatalogRepository& catalog) : catalog_(catalog) {}
    void existingTrackIds(const QStringList& trackIds, QObject* receiver,
                          Reply<QSet<QString>> done) override;
    void trackDuration(const QString& trackId, QObject* receiver,
                       Reply<std::optional<std::chrono::milliseconds>> done) override;

private:
    CatalogRepository& catalog_;
};

}  // namespace lumora::player
