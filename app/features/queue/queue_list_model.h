#pragma once

#include "audio/player/clock.h"
#include "audio/player/player_state.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/track_list_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::queue {

// Rows of queue items: the track row's roles (those of ui::TrackListModel, read the same
// way) plus the item's uid and whether it is leaving.
//
// With leave animation on (the upcoming list), a new list that is the old one with items
// taken out, order unchanged, does not drop their rows at once: they stay, marked
// leaving, for kLeaveDuration while the view collapses and fades them, and go when it
// ends. Any other change (items added, moved or replaced), and every change under
// reduced motion, shows at once; a change during a transition ends it first. Rows
// change by ranges, keyed by uid.
//
// The rows are the model's own record of what it shows: a new list is compared with them
// between the stretches both share at the start and the end, so that an edit of a long
// queue costs the edited stretch and one pass over uids, and the player's list is never
// held here (a list the views shared would be copied whole on the player's next edit).
class QueueListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    // Leaving rows are shown; drops are ignored meanwhile.
    Q_PROPERTY(bool transitionRunning READ transitionRunning NOTIFY transitionRunningChanged FINAL)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)

public:
    enum Role {
        UidRole = ui::TrackListModel::FormatRole + 1,  // "uid"
        LeavingRole,                                   // "leaving"
        // "swiped": a leaving row swiped away already, which shows nothing as it collapses.
        SwipedRole,
    };
    Q_ENUM(Role)

    static constexpr std::chrono::milliseconds kLeaveDuration{250};

    QueueListModel(const ui::TrackViewSources& sources, player::Clock& clock, bool animatesLeaving,
                   QObject* parent = nullptr);
    ~QueueListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const noexcept { return static_cast<int>(rows_.size()); }
    bool transitionRunning() const noexcept { return transitionRunning_; }
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reduced);

    // Shows the items from index from on.
    void setItems(const QList<player::QueueItem>& items, int from = 0);

    Q_INVOKABLE QString uidAt(int row) const;
    Q_INVOKABLE bool leavingAt(int row) const;
    // A swipe took this item's row away: when it leaves, it leaves empty.
    void markSwiped(const QString& uid);

    // A row's activation: nothing for a missing track or a leaving row, play and pause
    // for the current track, else the player jumps to the item.
    Q_INVOKABLE void activate(int row);

signals:
    void countChanged();
    void transitionRunningChanged();
    void reducedMotionChanged();
    // The leaving rows start collapsing now.
    void transitionStarted();

private:
    struct Row {
        player::QueueItem item;
        bool leaving = false;
        bool swiped = false;
    };

    const Track* trackOf(int row) const;
    bool isCurrentTrack(const QString& trackId) const;
    // Turns rows first..oldEnd - 1 into target by ranges (by uid); none of them leaving.
    void replaceRows(int first, int oldEnd, std::vector<Row> target);
    // Removes the rows marked in gone (gone[i] stands for row first + i), run by run.
    void removeRows(const std::vector<char>& gone, int first = 0);
    void removeLeavingRows();
    void endTransition();
    void setTransitionRunning(bool running);
    void onTracks(const ui::TrackMap& next);
    void onAlbums(const ui::AlbumMap& next);
    void onPlayer(const player::PlayerState& state);
    void changeAll(const QList<int>& roles);
    // changed[i] stands for row first + i.
    void changeRows(const std::vector<char>& changed, const QList<int>& roles, int first = 0);
    void changeRowsOfTrack(const QString& trackId, const QList<int>& roles);

    ui::TrackViewSources sources_;
    bool animatesLeaving_;
    bool reducedMotion_ = false;
    bool transitionRunning_ = false;
    // The rows are the shown items, none leaving.
    bool plain_ = true;
    std::vector<Row> rows_;
    QSet<QString> swiped_;
    std::unique_ptr<player::Timer> leaveTimer_;
    // Without a change log of the tracks: the map the rows show.
    ui::TrackMap shownTracks_;
    std::uint64_t shownTracksRevision_ = 0;
    ui::AlbumMap shownAlbums_;
    std::optional<QString> currentTrackId_;
    bool playing_ = false;
};

}  // namespace lumora::queue
