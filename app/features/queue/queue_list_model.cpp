#include "features/queue/queue_list_model.h"

#include "audio/player/queueing_player_controller.h"
#include "ui/tracks/row_diff.h"

#include <algorithm>

namespace lumora::queue {

namespace {

using ui::TrackListModel;

const QList<int> kQueueNameRoles{TrackListModel::TitleTextRole, TrackListModel::ArtistsTextRole,
                                 TrackListModel::TooltipRole, TrackListModel::AlbumTextRole};
const QList<int> kQueueColorRoles{TrackListModel::TitleTextRole, TrackListModel::ArtistsTextRole,
                                  TrackListModel::AlbumTextRole};
const QList<int> kQueueArtistRoles{
    TrackListModel::ArtistsTextRole, TrackListModel::AccessibleLabelRole,
    TrackListModel::ArtworkSeedRole, TrackListModel::ArtworkPathRole};
const QList<int> kQueueAlbumRoles{TrackListModel::AlbumTextRole, TrackListModel::ArtworkSeedRole,
                                  TrackListModel::ArtworkPathRole};
const QList<int> kQueueStatusRoles{TrackListModel::PlayStatusRole, TrackListModel::TitleTextRole};
const QList<int> kQueueTrackRoles{
    TrackListModel::TrackIdRole,     TrackListModel::MissingRole,
    TrackListModel::TitleTextRole,   TrackListModel::ArtistsTextRole,
    TrackListModel::TooltipRole,     TrackListModel::AccessibleLabelRole,
    TrackListModel::AlbumTextRole,   TrackListModel::DurationMsRole,
    TrackListModel::ArtworkSeedRole, TrackListModel::ArtworkPathRole,
    TrackListModel::FormatLabelRole, TrackListModel::FormatRole};

// The items of a list from an index on, as the rows see them.
struct ItemRange {
    const QList<player::QueueItem>& list;
    int from;

    int size() const noexcept { return static_cast<int>(list.size()) - from; }
    const QString& uid(int i) const { return list[from + i].uid; }
};

// The lists share their items' strings, so most equal uids are one string.
bool sameUid(const QString& a, const QString& b) {
    return a.constData() == b.constData() || a == b;
}

// Whether next is items with some of them taken out, order unchanged, and which went.
bool takesOut(const ItemRange& items, const ItemRange& next, std::vector<char>& leaving) {
    leaving.assign(static_cast<std::size_t>(items.size()), 0);
    int j = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (j < next.size() && sameUid(items.uid(i), next.uid(j)))
            ++j;
        else
            leaving[static_cast<std::size_t>(i)] = 1;
    }
    return j == next.size();
}

bool sameUids(const ItemRange& a, const ItemRange& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameUid(a.uid(i), b.uid(i)))
            return false;
    }
    return true;
}

}  // namespace

QueueListModel::QueueListModel(const ui::TrackViewSources& sources, player::Clock& clock,
                               bool animatesLeaving, QObject* parent)
    : QAbstractListModel(parent),
      sources_(sources),
      animatesLeaving_(animatesLeaving),
      leaveTimer_(clock.createTimer()) {
    if (sources_.tracks) {
        if (sources_.trackChanges)
            shownTracksRevision_ = sources_.trackChanges->revision();
        else
            shownTracks_ = sources_.tracks->value();
        sources_.tracks->listen(this, [this](const ui::TrackMap& next) { onTracks(next); });
    }
    if (sources_.albums) {
        shownAlbums_ = sources_.albums->value();
        sources_.albums->listen(this, [this](const ui::AlbumMap& next) { onAlbums(next); });
    }
    if (sources_.artists)
        sources_.artists->listen(this,
                                 [this](const ui::ArtistMap&) { changeAll(kQueueArtistRoles); });
    if (sources_.overrides) {
        sources_.overrides->listen(this,
                                   [this](const NameOverrideMap&) { changeAll(kQueueNameRoles); });
    }
    if (sources_.names) {
        sources_.names->listen(this,
                               [this](const DisplayNameSettings&) { changeAll(kQueueNameRoles); });
    }
    if (sources_.colors)
        sources_.colors->listen(this,
                                [this](const ui::AppColors&) { changeAll(kQueueColorRoles); });
    if (sources_.player) {
        const player::PlayerState& state = sources_.player->state();
        currentTrackId_ = state.currentTrackId();
        playing_ = state.isPlaying;
        sources_.player->stateHolder().listen(
            this, [this](const player::PlayerState& next) { onPlayer(next); });
    }
}

QueueListModel::~QueueListModel() = default;

int QueueListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> QueueListModel::roleNames() const {
    return {
        {TrackListModel::KeyRole, "key"},
        {TrackListModel::TrackIdRole, "trackId"},
        {TrackListModel::PositionRole, "position"},
        {TrackListModel::MissingRole, "missing"},
        {TrackListModel::PlayStatusRole, "playStatus"},
        {TrackListModel::TitleTextRole, "titleText"},
        {TrackListModel::ArtistsTextRole, "artistsText"},
        {TrackListModel::TooltipRole, "tooltipText"},
        {TrackListModel::AccessibleLabelRole, "accessibleLabel"},
        {TrackListModel::AlbumTextRole, "albumText"},
        {TrackListModel::DurationMsRole, "durationMs"},
        {TrackListModel::ArtworkSeedRole, "artworkSeed"},
        {TrackListModel::ArtworkPathRole, "artworkPath"},
        {TrackListModel::FormatLabelRole, "formatLabel"},
        {TrackListModel::FormatRole, "format"},
        {UidRole, "uid"},
        {LeavingRole, "leaving"},
        {SwipedRole, "swiped"},
    };
}

const Track* QueueListModel::trackOf(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    const ui::TrackMap& tracks = valueOr(sources_.tracks);
    const auto it = tracks.constFind(rows_[static_cast<std::size_t>(row)].item.trackId);
    return it == tracks.cend() ? nullptr : &*it;
}

bool QueueListModel::isCurrentTrack(const QString& trackId) const {
    return currentTrackId_ && *currentTrackId_ == trackId;
}

QVariant QueueListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int r = index.row();
    const Row& row = rows_[static_cast<std::size_t>(r)];
    const bool current = isCurrentTrack(row.item.trackId);
    switch (role) {
        case TrackListModel::KeyRole:
            return QStringLiteral("row-") + row.item.uid;
        case TrackListModel::TrackIdRole:
            return row.item.trackId;
        case TrackListModel::PositionRole:
            return r + 1;
        case TrackListModel::MissingRole:
            return trackOf(r) == nullptr;
        case TrackListModel::PlayStatusRole:
            return static_cast<int>(!current   ? TrackListModel::NotCurrent
                                    : playing_ ? TrackListModel::Playing
                                               : TrackListModel::Paused);
        case UidRole:
            return row.item.uid;
        case LeavingRole:
            return row.leaving;
        case SwipedRole:
            return row.swiped;
        default:
            return TrackListModel::trackData(sources_, trackOf(r), role, current);
    }
}

QString QueueListModel::uidAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].item.uid : QString();
}

bool QueueListModel::leavingAt(int row) const {
    return row >= 0 && row < count() && rows_[static_cast<std::size_t>(row)].leaving;
}

void QueueListModel::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    emit reducedMotionChanged();
}

void QueueListModel::markSwiped(const QString& uid) {
    swiped_.insert(uid);
}

void QueueListModel::setItems(const QList<player::QueueItem>& items, int from) {
    from = std::clamp(from, 0, static_cast<int>(items.size()));
    const ItemRange nextRange{items, from};
    if (items.constData() == items_.constData() && items.size() == items_.size() && from == from_)
        return;
    if (sameUids(ItemRange{items_, from_}, nextRange))
        return;
    // Whether the rows stand for the items as they were, none leaving: then a removal
    // needs no diff, only the places of what went (a long queue's common case).
    const bool plain = plain_;
    const QList<player::QueueItem> previous = std::exchange(items_, items);
    const int previousFrom = std::exchange(from_, from);
    const ItemRange old{previous, previousFrom};
    leaveTimer_->stop();
    std::vector<char> leaving;
    const bool takenOut = itemCount() < old.size() && takesOut(old, nextRange, leaving);
    const bool animate = animatesLeaving_ && !reducedMotion_ && takenOut;
    if (plain && takenOut) {
        if (animate) {
            for (std::size_t i = 0; i < leaving.size(); ++i) {
                if (leaving[i]) {
                    rows_[i].leaving = true;
                    rows_[i].swiped = swiped_.contains(rows_[i].item.uid);
                }
            }
            changeRows(leaving, {LeavingRole, SwipedRole});
        } else {
            swiped_.clear();
            removeRows(leaving);
        }
    } else if (animate) {
        std::vector<Row> target;
        target.reserve(static_cast<std::size_t>(old.size()));
        for (int i = 0; i < old.size(); ++i) {
            const player::QueueItem& item = previous[previousFrom + i];
            const bool goes = leaving[static_cast<std::size_t>(i)];
            target.push_back({item, goes, goes && swiped_.contains(item.uid)});
        }
        showRows(std::move(target));
    } else {
        swiped_.clear();
        std::vector<Row> target;
        target.reserve(static_cast<std::size_t>(itemCount()));
        for (int i = 0; i < itemCount(); ++i)
            target.push_back({itemAt(i), false, false});
        showRows(std::move(target));
    }
    plain_ = !animate;
    setTransitionRunning(animate);
    if (animate) {
        emit transitionStarted();
        leaveTimer_->start(kLeaveDuration, false, [this] { endTransition(); });
    }
}

void QueueListModel::endTransition() {
    swiped_.clear();
    // Every change during a transition ends it, so the rows are the items and the
    // leaving rows between them.
    std::vector<char> leaving(rows_.size(), 0);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        leaving[i] = rows_[i].leaving;
    removeRows(leaving);
    plain_ = true;
    setTransitionRunning(false);
}

void QueueListModel::removeRows(const std::vector<char>& gone) {
    const int oldCount = count();
    int first = -1;
    // Runs from the end, so that the rows before each run keep their places.
    for (int end = oldCount - 1; end >= 0;) {
        if (!gone[static_cast<std::size_t>(end)]) {
            --end;
            continue;
        }
        int start = end;
        while (start > 0 && gone[static_cast<std::size_t>(start - 1)])
            --start;
        beginRemoveRows({}, start, end);
        rows_.erase(rows_.begin() + start, rows_.begin() + end + 1);
        endRemoveRows();
        first = start;
        end = start - 1;
    }
    if (first >= 0 && first < count())
        emit dataChanged(index(first), index(count() - 1), {TrackListModel::PositionRole});
    if (oldCount != count())
        emit countChanged();
}

void QueueListModel::setTransitionRunning(bool running) {
    if (running == transitionRunning_)
        return;
    transitionRunning_ = running;
    emit transitionRunningChanged();
}

void QueueListModel::showRows(std::vector<Row> target) {
    const int oldCount = count();
    const auto uidOf = [](const Row& row) -> const QString& { return row.item.uid; };
    const QList<ui::RowEdit> edits =
        ui::diffRows(ui::rowKeysOf(rows_, uidOf), ui::rowKeysOf(target, uidOf));
    int firstMoved = -1;
    const auto touch = [&firstMoved](int row) {
        firstMoved = firstMoved < 0 ? row : std::min(firstMoved, row);
    };
    for (const ui::RowEdit& e : edits) {
        switch (e.kind) {
            case ui::RowEdit::remove:
                beginRemoveRows({}, e.first, e.last);
                rows_.erase(rows_.begin() + e.first, rows_.begin() + e.last + 1);
                endRemoveRows();
                touch(e.first);
                break;
            case ui::RowEdit::move: {
                // Qt counts a move's destination before the moved row is taken out.
                beginMoveRows({}, e.first, e.first, {}, e.to > e.first ? e.to + 1 : e.to);
                Row moved = std::move(rows_[static_cast<std::size_t>(e.first)]);
                rows_.erase(rows_.begin() + e.first);
                rows_.insert(rows_.begin() + e.to, std::move(moved));
                endMoveRows();
                touch(std::min(e.first, e.to));
                break;
            }
            case ui::RowEdit::insert:
                beginInsertRows({}, e.first, e.last);
                rows_.insert(rows_.begin() + e.first, target.begin() + e.first,
                             target.begin() + e.last + 1);
                endInsertRows();
                touch(e.last + 1);
                break;
        }
    }
    // The same uids stand in the same places now; their flags may differ.
    std::vector<char> flagged(rows_.size(), 0);
    bool anyFlag = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const Row& wanted = target[i];
        if (row.leaving != wanted.leaving || row.swiped != wanted.swiped) {
            row.leaving = wanted.leaving;
            row.swiped = wanted.swiped;
            flagged[i] = 1;
            anyFlag = true;
        }
    }
    if (anyFlag)
        changeRows(flagged, {LeavingRole, SwipedRole});
    if (firstMoved >= 0 && firstMoved < count() && oldCount > 0)
        emit dataChanged(index(firstMoved), index(count() - 1), {TrackListModel::PositionRole});
    if (oldCount != count())
        emit countChanged();
}

void QueueListModel::activate(int row) {
    if (row < 0 || row >= count() || !sources_.player)
        return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (r.leaving || !trackOf(row))
        return;
    if (isCurrentTrack(r.item.trackId))
        sources_.player->togglePlay();
    else
        sources_.player->jumpTo(r.item.uid);
}

void QueueListModel::onTracks(const ui::TrackMap& next) {
    std::vector<char> changed(rows_.size(), 0);
    bool any = false;
    if (const KeyedChanges<Track>* log = sources_.trackChanges) {
        const auto* changes = log->changesAfter(shownTracksRevision_);
        shownTracksRevision_ = log->revision();
        if (!changes) {
            // A publication not heard before this one: any row may show differently.
            changeAll(kQueueTrackRoles);
            return;
        }
        QSet<QString> ids;
        for (const auto& change : *changes) {
            const auto after = next.constFind(change.key);
            const bool has = after != next.cend();
            if ((change.before != nullptr) != has ||
                (has && !TrackListModel::showsSame(*change.before, *after)))
                ids.insert(change.key);
        }
        if (ids.isEmpty())
            return;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (ids.contains(rows_[i].item.trackId)) {
                changed[i] = 1;
                any = true;
            }
        }
    } else {
        const ui::TrackMap previous = std::exchange(shownTracks_, next);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const QString& id = rows_[i].item.trackId;
            const auto before = previous.constFind(id);
            const auto after = next.constFind(id);
            const bool had = before != previous.cend();
            const bool has = after != next.cend();
            if (had != has || (had && !TrackListModel::showsSame(*before, *after))) {
                changed[i] = 1;
                any = true;
            }
        }
    }
    if (any)
        changeRows(changed, kQueueTrackRoles);
}

void QueueListModel::onAlbums(const ui::AlbumMap& next) {
    // Only the rows whose own album changed.
    const ui::AlbumMap previous = std::exchange(shownAlbums_, next);
    const ui::TrackMap& tracks = valueOr(sources_.tracks);
    std::vector<char> changed(rows_.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto track = tracks.constFind(rows_[i].item.trackId);
        if (track == tracks.cend())
            continue;
        const auto before = previous.constFind(track->albumId);
        const auto after = next.constFind(track->albumId);
        const bool had = before != previous.cend();
        const bool has = after != next.cend();
        if (had != has || (had && !(*before == *after))) {
            changed[i] = 1;
            any = true;
        }
    }
    if (any)
        changeRows(changed, kQueueAlbumRoles);
}

void QueueListModel::onPlayer(const player::PlayerState& state) {
    const std::optional<QString> current = state.currentTrackId();
    const bool playing = state.isPlaying;
    if (current == currentTrackId_ && (playing == playing_ || !current))
        return;
    const std::optional<QString> previous = std::exchange(currentTrackId_, current);
    playing_ = playing;
    if (previous && previous != current)
        changeRowsOfTrack(*previous, kQueueStatusRoles);
    if (current)
        changeRowsOfTrack(*current, kQueueStatusRoles);
}

void QueueListModel::changeAll(const QList<int>& roles) {
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), roles);
}

void QueueListModel::changeRowsOfTrack(const QString& trackId, const QList<int>& roles) {
    std::vector<char> changed(rows_.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].item.trackId == trackId) {
            changed[i] = 1;
            any = true;
        }
    }
    if (any)
        changeRows(changed, roles);
}

void QueueListModel::changeRows(const std::vector<char>& changed, const QList<int>& roles) {
    ui::forEachChangedRun(changed, [&](int first, int last) {
        emit dataChanged(index(first), index(last), roles);
    });
}

}  // namespace lumora::queue
