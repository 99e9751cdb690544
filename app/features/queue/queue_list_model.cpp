/*
 * Keeps the rows of a queue list equal to the player's items and reports each difference to the
 * views as narrowly as it can. setItems cuts off what the old and new lists share at both ends,
 * then marks the rest as leaving, removes it or hands it to replaceRows. Marked rows stay in rows_
 * until the timer runs endTransition or another list arrives, and plain_ is false for that time.
 * The listeners set up in the constructor change no rows: they emit dataChanged for the roles
 * affected, and data() reads the values from the sources.
 */
#include "features/queue/queue_list_model.h"

#include "audio/player/queueing_player_controller.h"
#include "ui/tracks/row_diff.h"

#include <algorithm>
#include <iterator>
#include <span>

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
// The title goes with the status because data() passes the current flag on to trackData.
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
    // Held by reference, so a range must not outlive the list it was made from; setItems uses it
    // only within its own call.
    const QList<player::QueueItem>& list;
    int from;

    // Not negative, as setItems clamps from to the list's size before it builds the range.
    int size() const noexcept { return static_cast<int>(list.size()) - from; }
    const player::QueueItem& item(int i) const { return list[from + i]; }
    const QString& uid(int i) const { return list[from + i].uid; }
};

// The rows share their items' strings with the player's list, so most equal uids are one
// string.
bool sameUid(const QString& a, const QString& b) {
    // Equal pointers only save time: two separate strings with the same text still match through
    // the full comparison.
    return a.constData() == b.constData() || a == b;
}

// Whether the rows not leaving show next's items.
template <class Rows>
bool showsItems(const Rows& rows, const ItemRange& next) {
    // Counts the staying rows matched so far, which is also the index of the item expected next.
    int j = 0;
    for (const auto& row : rows) {
        if (row.leaving)
            continue;
        // The size test comes first, since uid(j) would otherwise read past the end of the list.
        if (j == next.size() || !sameUid(row.item.uid, next.uid(j)))
            return false;
        ++j;
    }
    // Items left over mean a difference too: rows A, B (leaving), C show the items A, C, but for
    // A, C, D the count stops at 2 of 3.
    return j == next.size();
}

// Whether next's items first..newEnd - 1 are rows first..oldEnd - 1 with some of them
// taken out, order unchanged, and which went (leaving[i] for row first + i).
template <class Rows>
bool takesOut(const Rows& rows, int first, int oldEnd, const ItemRange& next, int newEnd,
              std::vector<char>& leaving) {
    leaving.assign(static_cast<std::size_t>(oldEnd - first), 0);
    // Rows and items share everything before first, so one index serves as the start in both. Rows
    // A B C D against items A C give the marks 0 1 0 1 in a single pass.
    int j = first;
    for (int i = first; i < oldEnd; ++i) {
        if (j < newEnd && sameUid(rows[static_cast<std::size_t>(i)].item.uid, next.uid(j)))
            ++j;
        else
            leaving[static_cast<std::size_t>(i - first)] = 1;
    }
    // An item that is new or out of order is not met in the pass and holds j below newEnd. The
    // marks mean nothing then, and the caller must not use them.
    return j == newEnd;
}

// Where one row moved within a stretch that changed, from one of its ends to the other
// (a drop's common case): from the first place to the last (+1), from the last to the
// first (-1), or 0 for any other change.
template <class Rows>
int rotationOf(const Rows& rows, int first, int end, const Rows& target) {
    const int n = end - first;
    // A single moved row leaves the length as it was, and a stretch of one row has nowhere to move
    // it.
    if (n < 2 || static_cast<int>(target.size()) != n)
        return 0;
    const auto uidAt = [&](int i) -> const QString& {
        return rows[static_cast<std::size_t>(first + i)].item.uid;
    };
    const auto targetAt = [&](int i) -> const QString& {
        return target[static_cast<std::size_t>(i)].item.uid;
    };
    // Compares n - 1 neighbouring pairs, all the rows but the one that moved.
    const auto shifted = [&](int rowFrom, int targetFrom) {
        for (int i = 0; i < n - 1; ++i) {
            if (!sameUid(uidAt(rowFrom + i), targetAt(targetFrom + i)))
                return false;
        }
        return true;
    };
    // Rows A B C with the target B C A give 1, and with C A B they give -1. A swap of two rows
    // fits both tests and counts as 1.
    if (sameUid(uidAt(0), targetAt(n - 1)) && shifted(1, 0))
        return 1;
    if (sameUid(uidAt(n - 1), targetAt(0)) && shifted(0, 1))
        return -1;
    return 0;
}

}  // namespace

// Records what the sources hold before listening to them, so that the first change heard is
// compared with a real earlier state. The rows start empty and are filled by setItems.
QueueListModel::QueueListModel(const ui::TrackViewSources& sources, player::Clock& clock,
                               bool animatesLeaving, QObject* parent)
    : QAbstractListModel(parent),
      sources_(sources),
      animatesLeaving_(animatesLeaving),
      leaveTimer_(clock.createTimer()) {
    if (sources_.tracks) {
        // With a change log a revision number is enough to find later changes; without one the
        // whole map is kept to compare with.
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
    // No earlier state is kept for artists, overrides, names and colours, so a change in one of
    // them refreshes its roles in all rows.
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

// The list is flat: a valid parent is one of its rows, and those have no children.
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

// Null for a row out of range and for a track the library does not hold. The pointer leads into
// the source's map, so use it at once and do not keep it.
const Track* QueueListModel::trackOf(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    const ui::TrackMap& tracks = valueOr(sources_.tracks);
    const auto it = tracks.constFind(rows_[static_cast<std::size_t>(row)].item.trackId);
    return it == tracks.cend() ? nullptr : &*it;
}

// Goes by track and not by item, so two items of the same track both count as current.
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
            // Counted from the row itself, leaving rows included, which is why removeRows and
            // replaceRows must announce this role for the rows they shift.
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
            // The track may be null here, for a missing one.
            return TrackListModel::trackData(sources_, trackOf(r), role, current);
    }
}

QString QueueListModel::uidAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].item.uid : QString();
}

bool QueueListModel::leavingAt(int row) const {
    return row >= 0 && row < count() && rows_[static_cast<std::size_t>(row)].leaving;
}

// Read when setItems next decides whether to animate; a transition already running goes on to its
// end.
void QueueListModel::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    emit reducedMotionChanged();
}

// Call this before the setItems that takes the item out, since the mark is read when the row
// starts leaving. Marks are cleared when a transition ends by its timer or when a change is shown
// at once.
void QueueListModel::markSwiped(const QString& uid) {
    swiped_.insert(uid);
}

void QueueListModel::setItems(const QList<player::QueueItem>& items, int from) {
    // A start beyond the end becomes an empty range, which empties the list.
    from = std::clamp(from, 0, static_cast<int>(items.size()));
    const ItemRange next{items, from};
    const bool wasPlain = plain_;
    if (!wasPlain) {
        // The same items set again in the middle of a transition leave its rows and its timer
        // alone, so the collapse runs to its end.
        if (showsItems(rows_, next))
            return;
        // A change during a transition ends it: its leaving rows go first.
        removeLeavingRows();
        plain_ = true;
    }
    // The rows are the shown items now; what changed lies between the uids both lists
    // share at the start and at the end.
    const int oldCount = count();
    const int newCount = next.size();
    const int common = std::min(oldCount, newCount);
    const auto rowUid = [this](int row) -> const QString& {
        return rows_[static_cast<std::size_t>(row)].item.uid;
    };
    int head = 0;
    while (head < common && sameUid(rowUid(head), next.uid(head)))
        ++head;
    int tail = 0;
    // The bound keeps the two ends from overlapping where equal uids repeat: for rows A A and the
    // single item A, head takes the item and tail must stay 0, or newEnd would fall below head.
    while (tail < common - head &&
           sameUid(rowUid(oldCount - 1 - tail), next.uid(newCount - 1 - tail)))
        ++tail;
    const int oldEnd = oldCount - tail;
    const int newEnd = newCount - tail;
    if (wasPlain && head == oldEnd && head == newEnd)
        return;
    // The timer of a transition this change has ended must not fire later, as it would cut a new
    // transition short.
    leaveTimer_->stop();
    std::vector<char> leaving;
    // Only a shorter stretch can be the old one with items taken out. For rows A B C D and items A
    // C D, head is 1 and tail 2, so just row 1 is examined and marked.
    const bool takenOut =
        newEnd - head < oldEnd - head && takesOut(rows_, head, oldEnd, next, newEnd, leaving);
    const bool animate = animatesLeaving_ && !reducedMotion_ && takenOut;
    if (animate) {
        for (std::size_t i = 0; i < leaving.size(); ++i) {
            if (leaving[i]) {
                Row& row = rows_[static_cast<std::size_t>(head) + i];
                row.leaving = true;
                row.swiped = swiped_.contains(row.item.uid);
            }
        }
        // The rows are still in the list, so count stays the same and the views only hear of the
        // two roles.
        changeRows(leaving, {LeavingRole, SwipedRole}, head);
    } else if (takenOut) {
        swiped_.clear();
        removeRows(leaving, head);
    } else {
        // Covers additions, moves and replacements; the new rows carry no marks.
        swiped_.clear();
        std::vector<Row> target;
        target.reserve(static_cast<std::size_t>(newEnd - head));
        for (int i = head; i < newEnd; ++i)
            target.push_back({next.item(i), false, false});
        replaceRows(head, oldEnd, std::move(target));
    }
    // The flags are set before the signals go out, so a handler of transitionStarted finds the
    // leaving rows marked and transitionRunning true.
    plain_ = !animate;
    setTransitionRunning(animate);
    if (animate) {
        emit transitionStarted();
        // The timer starts last and ends the transition 250 ms later, unless another change stops
        // it first.
        leaveTimer_->start(kLeaveDuration, false, [this] { endTransition(); });
    }
}

// The leaving rows go before transitionRunning turns false, so a view that accepts drops again
// finds row numbers that match the items.
void QueueListModel::endTransition() {
    swiped_.clear();
    // Every change during a transition ends it, so the rows are the items and the
    // leaving rows between them.
    removeLeavingRows();
    plain_ = true;
    setTransitionRunning(false);
}

void QueueListModel::removeLeavingRows() {
    const auto isLeaving = [](const Row& row) { return row.leaving; };
    const auto firstLeaving = std::find_if(rows_.cbegin(), rows_.cend(), isLeaving);
    if (firstLeaving == rows_.cend())
        return;
    // The base of a reverse iterator points one past its element, so the range up to it includes
    // the last leaving row.
    const auto lastLeaving = std::find_if(rows_.crbegin(), rows_.crend(), isLeaving).base();
    std::vector<char> gone;
    gone.reserve(static_cast<std::size_t>(lastLeaving - firstLeaving));
    // Staying rows in between are recorded as 0: in A b C d E, with b and d leaving, the marks are
    // 1 0 1 from row 1 on.
    for (auto it = firstLeaving; it != lastLeaving; ++it)
        gone.push_back(it->leaving);
    removeRows(gone, static_cast<int>(firstLeaving - rows_.cbegin()));
}

// Marks 1 0 1 1 with first 2 remove rows 4 to 5 and then row 2, each run with one pair of begin
// and end calls.
void QueueListModel::removeRows(const std::vector<char>& gone, int first) {
    const int oldCount = count();
    int firstGone = -1;
    // Runs from the end, so that the rows before each run keep their places.
    for (int end = static_cast<int>(gone.size()) - 1; end >= 0;) {
        if (!gone[static_cast<std::size_t>(end)]) {
            --end;
            continue;
        }
        int start = end;
        while (start > 0 && gone[static_cast<std::size_t>(start - 1)])
            --start;
        beginRemoveRows({}, first + start, first + end);
        // Qt's range includes its last row while erase stops before its end, hence the 1 added
        // here.
        rows_.erase(rows_.begin() + first + start, rows_.begin() + first + end + 1);
        endRemoveRows();
        // Runs are taken from the bottom up, so the value left at the end is the topmost row
        // removed.
        firstGone = first + start;
        end = start - 1;
    }
    // All rows from there on have moved up. When the removed rows were the last ones, none is left
    // to announce.
    if (firstGone >= 0 && firstGone < count())
        emit dataChanged(index(firstGone), index(count() - 1), {TrackListModel::PositionRole});
    if (oldCount != count())
        emit countChanged();
}

// A transition that directly follows another sets true over true, so the views get
// transitionStarted again but no change of this property.
void QueueListModel::setTransitionRunning(bool running) {
    if (running == transitionRunning_)
        return;
    transitionRunning_ = running;
    emit transitionRunningChanged();
}

// Tries the cheapest description first: a plain insertion, then a single moved row, and only then
// a full diff. Each begin call must come before rows_ changes and its end call after, or the views
// lose track of their rows.
void QueueListModel::replaceRows(int first, int oldEnd, std::vector<Row> target) {
    const int oldCount = count();
    const int newEnd = first + static_cast<int>(target.size());
    if (first == oldEnd && first == newEnd)
        return;
    // An empty old stretch means pure insertion, as when the list is first filled.
    if (first == oldEnd) {
        beginInsertRows({}, first, newEnd - 1);
        rows_.insert(rows_.begin() + first, std::make_move_iterator(target.begin()),
                     std::make_move_iterator(target.end()));
        endInsertRows();
    } else if (const int rotation = rotationOf(rows_, first, oldEnd, target)) {
        // Qt counts a move's destination before the moved row is taken out.
        const auto begin = rows_.begin() + first;
        const auto end = rows_.begin() + oldEnd;
        if (rotation > 0) {
            beginMoveRows({}, first, first, {}, oldEnd);
            // For rows 2 to 4 this puts row 3 first and the old row 2 last, matching the move to
            // destination 5 announced above.
            std::rotate(begin, begin + 1, end);
        } else {
            beginMoveRows({}, oldEnd - 1, oldEnd - 1, {}, first);
            std::rotate(begin, end - 1, end);
        }
        endMoveRows();
    } else {
        const auto uidOf = [](const Row& row) -> const QString& { return row.item.uid; };
        // Looks straight into rows_, so it must not be used once the loop below has begun to
        // change them.
        const std::span<const Row> before(rows_.data() + first,
                                          static_cast<std::size_t>(oldEnd - first));
        const QList<ui::RowEdit> edits =
            ui::diffRows(ui::rowKeysOf(before, uidOf), ui::rowKeysOf(target, uidOf));
        for (const ui::RowEdit& e : edits) {
            // Edits count from the start of the stretch and are applied one by one, each to the
            // rows as the edits before it left them.
            const int from = first + e.first;
            switch (e.kind) {
                case ui::RowEdit::remove:
                    beginRemoveRows({}, from, first + e.last);
                    rows_.erase(rows_.begin() + from, rows_.begin() + first + e.last + 1);
                    endRemoveRows();
                    break;
                case ui::RowEdit::move: {
                    const int to = first + e.to;
                    // The edit gives the row's final place, but Qt wants the place before the row
                    // is taken out: from 1 to 3 is announced as 4, while from 3 to 1 stays 1.
                    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
                    Row moved = std::move(rows_[static_cast<std::size_t>(from)]);
                    rows_.erase(rows_.begin() + from);
                    rows_.insert(rows_.begin() + to, std::move(moved));
                    endMoveRows();
                    break;
                }
                case ui::RowEdit::insert:
                    beginInsertRows({}, from, first + e.last);
                    // The same indices serve for the rows and for target, so the rows above must
                    // already be in their final places when an insert comes.
                    rows_.insert(rows_.begin() + from, target.begin() + e.first,
                                 target.begin() + e.last + 1);
                    endInsertRows();
                    break;
            }
        }
    }
    // Rows after the stretch moved only when its length changed.
    const int lastMoved = newEnd - first == oldEnd - first ? newEnd - 1 : count() - 1;
    // Of five rows, swapping rows 1 and 2 announces those two, while replacing them with three
    // announces rows 1 to 5. A list that was empty had no positions to correct.
    if (first <= lastMoved && oldCount > 0)
        emit dataChanged(index(first), index(lastMoved), {TrackListModel::PositionRole});
    if (oldCount != count())
        emit countChanged();
}

void QueueListModel::activate(int row) {
    if (row < 0 || row >= count() || !sources_.player)
        return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (r.leaving || !trackOf(row))
        return;
    // The player is told the uid and not the row, because rows count from the start given to
    // setItems and may have leaving ones among them.
    if (isCurrentTrack(r.item.trackId))
        sources_.player->togglePlay();
    else
        sources_.player->jumpTo(r.item.uid);
}

// Finds the tracks that now look different, from the change log or by comparing two maps, and
// refreshes only their rows.
void QueueListModel::onTracks(const ui::TrackMap& next) {
    std::vector<char> changed(rows_.size(), 0);
    bool any = false;
    if (const KeyedChanges<Track>* log = sources_.trackChanges) {
        // Asked for with the old revision before that is moved on, so no change is skipped or seen
        // twice.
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
            // A track that came or went counts as changed. Past the first test both sides agree,
            // so before is not null where it is read.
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
        // Stores the new map and keeps the old one for this comparison in one step.
        const ui::TrackMap previous = std::exchange(shownTracks_, next);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const QString& id = rows_[i].item.trackId;
            const auto before = previous.constFind(id);
            const auto after = next.constFind(id);
            const bool had = before != previous.cend();
            const bool has = after != next.cend();
            // A track missing both before and after changes nothing.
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
        // A row without its track has no album id to look up.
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
    // Without a current track the playing flag shows nowhere, so its change is dropped; the flag
    // is stored once a track becomes current.
    if (current == currentTrackId_ && (playing == playing_ || !current))
        return;
    // The new state is stored before any signal, since views may call data() while they handle
    // dataChanged.
    const std::optional<QString> previous = std::exchange(currentTrackId_, current);
    playing_ = playing;
    // When only play and pause changed, both ids are equal and the rows are announced once, below.
    if (previous && previous != current)
        changeRowsOfTrack(*previous, kQueueStatusRoles);
    if (current)
        changeRowsOfTrack(*current, kQueueStatusRoles);
}

void QueueListModel::changeAll(const QList<int>& roles) {
    // An empty list has no valid first or last index to send.
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), roles);
}

// The same track may be queued several times, so the search goes through all rows.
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

void QueueListModel::changeRows(const std::vector<char>& changed, const QList<int>& roles,
                                int first) {
    // Marks 0 1 1 0 1 with first 10 send two signals, for rows 11 to 12 and for row 14.
    ui::forEachChangedRun(changed, [&](int from, int last) {
        emit dataChanged(index(first + from), index(first + last), roles);
    });
}

}  // namespace lumora::queue
