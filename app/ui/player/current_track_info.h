#pragma once

#include "core/value_holder.h"
#include "domain/record_map.h"
#include "domain/records.h"
#include "domain/track.h"
#include "ui/formats/audio_badges.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora::ui {

class PlayerStateBridge;

// The current track with its artists (in the track's order, unknown ones skipped) and
// its album. Every player surface reads the current track from here rather than joining
// the player state with the library itself.
struct CurrentTrackInfo {
    Track track;
    QList<Artist> artists;
    std::optional<Album> album;

    // The album's artwork, else the first listed artist's, else the placeholder seeded
    // "unknown" (a later artist's artwork is never taken).
    ArtworkRef artwork() const;
};

// The info for a current track id over the library maps; none without a current track
// or when the track is not in the library.
std::optional<CurrentTrackInfo> currentTrackInfoFor(const QString& trackId,
                                                    const RecordMap<Track>& tracks,
                                                    const QHash<QString, Artist>& artists,
                                                    const QHash<QString, Album>& albums);

// currentTrackInfoProvider. Recomputed when the current item's track id changes (not on
// position or playing changes) and when any of the three maps does; each recomputation
// is a new value, so watchers hear of every one. A track that leaves the library while
// its queue item is current (its file deleted and rescanned, its page of the library
// damaged) keeps its last record until another item is current: the sound goes on, so
// the player surfaces go on naming it. UI thread only.
class CurrentTrackInfoEntry final {
public:
    // nullptr: no current track.
    using Value = std::shared_ptr<const CurrentTrackInfo>;

    CurrentTrackInfoEntry(PlayerStateBridge& player, ValueHolder<RecordMap<Track>>& tracks,
                          ValueHolder<QHash<QString, Artist>>& artists,
                          ValueHolder<QHash<QString, Album>>& albums);
    CurrentTrackInfoEntry(const CurrentTrackInfoEntry&) = delete;
    CurrentTrackInfoEntry& operator=(const CurrentTrackInfoEntry&) = delete;

    const Value& value() const noexcept { return holder_.value(); }
    ValueHolder<Value>& holder() noexcept { return holder_; }

private:
    void recompute();
    void currentItemChanged();

    PlayerStateBridge& player_;
    ValueHolder<RecordMap<Track>>& tracks_;
    ValueHolder<QHash<QString, Artist>>& artists_;
    ValueHolder<QHash<QString, Album>>& albums_;
    QObject context_;
    ValueHolder<Value> holder_;
    // The queue item the held record was found for.
    QString heldUid_;
};

// The current track for views (QML: the singleton `CurrentTrack`). Stored names, not
// display names; `changed` follows every recomputation.
class CurrentTrackView final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY changed FINAL)
    Q_PROPERTY(QString trackId READ trackId NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString albumId READ albumId NOTIFY changed FINAL)
    Q_PROPERTY(QString albumTitle READ albumTitle NOTIFY changed FINAL)
    Q_PROPERTY(QStringList artistIds READ artistIds NOTIFY changed FINAL)
    Q_PROPERTY(QStringList artistNames READ artistNames NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY changed FINAL)
    // The picture's local path; empty when the artwork has none.
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY changed FINAL)
    // The current track's format (no value without a track); announced only when it
    // changes, so views that show the format alone sleep through other changes.
    Q_PROPERTY(lumora::ui::AudioFormatValue format READ format NOTIFY formatChanged FINAL)

public:
    explicit CurrentTrackView(CurrentTrackInfoEntry& entry, QObject* parent = nullptr);

    static CurrentTrackView* create(QQmlEngine* engine, QJSEngine*);

    const CurrentTrackInfoEntry::Value& info() const noexcept { return entry_.value(); }

    bool hasTrack() const noexcept { return info() != nullptr; }
    QString trackId() const;
    QString title() const;
    QString albumId() const;
    QString albumTitle() const;
    QStringList artistIds() const;
    QStringList artistNames() const;
    QString artworkSeed() const;
    QString artworkPath() const;
    AudioFormatValue format() const { return format_; }

signals:
    void changed();
    void formatChanged();

private:
    void refresh();

    CurrentTrackInfoEntry& entry_;
    AudioFormatValue format_;
};

}  // namespace lumora::ui
