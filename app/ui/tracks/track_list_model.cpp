/*
 * Holds a track list's rows and tells views of changes as ranges. New lists enter through
 * setTrackSelection, setTracks or setTrackList, become row edits, and end in afterRowsChanged.
 * Rows are held in one of two ways: by ids, looked up in the track map at each read, or by tracks,
 * where shown_ points into heldTracks_. A view may read rows while it is being told of an edit, so
 * rows_ and shown_ must agree, and the old records must stay alive, before each end signal. The
 * listeners set up in bind turn changes of the sources into dataChanged for the roles that depend
 * on them.
 */
#include "ui/tracks/track_list_model.h"

#include "audio/player/queueing_player_controller.h"
#include "core/log_categories.h"
#include "ui/context/app_context.h"
#include "ui/formats/audio_badges.h"
#include "ui/names/track_names.h"

#include <QQmlEngine>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>

namespace lumora::ui {

namespace {

// Roles that follow each source.
const QList<int> kNameRoles{TrackListModel::TitleTextRole, TrackListModel::ArtistsTextRole,
                            TrackListModel::TooltipRole, TrackListModel::AlbumTextRole};
// The styled texts are built with the theme's colours in trackData, so a new theme makes the
// strings themselves stale.
const QList<int> kColorRoles{TrackListModel::TitleTextRole, TrackListModel::ArtistsTextRole,
                             TrackListModel::AlbumTextRole};
// The artwork roles belong here because trackArtwork is also given the artists, and a picture can
// come from the first artist.
const QList<int> kArtistRoles{TrackListModel::ArtistsTextRole, TrackListModel::AccessibleLabelRole,
                              TrackListModel::ArtworkSeedRole, TrackListModel::ArtworkPathRole};
const QList<int> kAlbumRoles{TrackListModel::AlbumTextRole, TrackListModel::ArtworkSeedRole,
                             TrackListModel::ArtworkPathRole};
// The title is listed with the status because trackData builds it differently on the current row.
const QList<int> kStatusRoles{TrackListModel::PlayStatusRole, TrackListModel::TitleTextRole};
// The roles that read the track record itself. Key, id and position come from the row, and the
// play status from the player, so a changed record leaves them as they are.
const QList<int> kTrackRoles{TrackListModel::MissingRole,         TrackListModel::TitleTextRole,
                             TrackListModel::ArtistsTextRole,     TrackListModel::TooltipRole,
                             TrackListModel::AccessibleLabelRole, TrackListModel::AlbumTextRole,
                             TrackListModel::DurationMsRole,      TrackListModel::ArtworkSeedRole,
                             TrackListModel::ArtworkPathRole,     TrackListModel::FormatLabelRole,
                             TrackListModel::FormatRole};

// Long lists compare a new track map in stretches of this many rows, side by side.
constexpr std::size_t kCompareStretch = 16384;

// Up to this many changed tracks, rows are matched against their ids one by one.
constexpr qsizetype kFewChangedIds = 8;

}  // namespace

TrackListModel::TrackListModel(QObject* parent) : QAbstractListModel(parent) {}

TrackListModel::TrackListModel(const TrackViewSources& sources, QObject* parent)
    : QAbstractListModel(parent) {
    bind(sources);
}

TrackListModel::~TrackListModel() = default;

void TrackListModel::classBegin() {
    if (bound_)
        return;
    // Without a context bound_ stays false, so the later call from componentComplete tries again.
    if (AppContext* context = AppContext::of(qmlEngine(this)))
        bind(TrackViewSources::from(context->services()));
}

void TrackListModel::bind(const TrackViewSources& sources) {
    if (bound_)
        return;
    bound_ = true;
    sources_ = sources;
    if (sources_.tracks) {
        // With a change log the revision is enough, because the log supplies the earlier record of
        // each changed track. Without one the whole map is kept, so that onTracks has something to
        // compare the next map with.
        if (sources_.trackChanges)
            shownTracksRevision_ = sources_.trackChanges->revision();
        else
            shownTracks_ = sources_.tracks->value();
        sources_.tracks->listen(this, [this](const TrackMap& next) { onTracks(next); });
    }
    if (sources_.artists)
        sources_.artists->listen(this, [this](const ArtistMap&) { changeAll(kArtistRoles); });
    if (sources_.albums)
        sources_.albums->listen(this, [this](const AlbumMap&) { changeAll(kAlbumRoles); });
    if (sources_.overrides)
        sources_.overrides->listen(this, [this](const NameOverrideMap&) { changeAll(kNameRoles); });
    if (sources_.names)
        sources_.names->listen(this, [this](const DisplayNameSettings&) { changeAll(kNameRoles); });
    if (sources_.colors)
        sources_.colors->listen(this, [this](const AppColors&) { changeAll(kColorRoles); });
    if (sources_.player) {
        // The state is taken now so that the rows show the right status from the start, and
        // onPlayer can tell which rows the next state affects.
        const player::PlayerState& state = sources_.player->state();
        currentTrackId_ = state.currentTrackId();
        playing_ = state.isPlaying;
        sources_.player->stateHolder().listen(
            this, [this](const player::PlayerState& next) { onPlayer(next); });
    }
    // Rows may have been set before the sources were known. An empty role list means to Qt that
    // any role may have changed, so views read these rows again.
    if (count() > 0)
        changeAll({});
}

int TrackListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: Qt asks for the children of a row with a valid parent, and rows have none.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> TrackListModel::roleNames() const {
    // Delegates in QML find the roles by these names, so a name changed here has to change there
    // too; the C++ compiler does not notice a mismatch.
    return {
        {KeyRole, "key"},
        {TrackIdRole, "trackId"},
        {PositionRole, "position"},
        {MissingRole, "missing"},
        {PlayStatusRole, "playStatus"},
        {TitleTextRole, "titleText"},
        {ArtistsTextRole, "artistsText"},
        {TooltipRole, "tooltipText"},
        {AccessibleLabelRole, "accessibleLabel"},
        {AlbumTextRole, "albumText"},
        {DurationMsRole, "durationMs"},
        {ArtworkSeedRole, "artworkSeed"},
        {ArtworkPathRole, "artworkPath"},
        {FormatLabelRole, "formatLabel"},
        {FormatRole, "format"},
    };
}

// Finds the record a row shows, or null when the row is outside the list or its track is unknown.
// By ids the pointer leads into the current track map, so use it at once and do not keep it across
// a change of the map.
const Track* TrackListModel::trackAt(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    if (byTracks_)
        return shown_[static_cast<std::size_t>(row)];
    if (pendingIds_)
        return lookUp(pendingIds_->at(row));
    return lookUp(rows_[static_cast<std::size_t>(row)].trackId);
}

// Does not check the row; callers do that first. The reference leads into pendingIds_ or rows_, so
// a call of ensureRows can leave it dangling.
const QString& TrackListModel::idAt(int row) const {
    if (pendingIds_)
        return pendingIds_->at(row);
    return rows_[static_cast<std::size_t>(row)].trackId;
}

// Const because keyAt needs it while a view is reading; that is why both members are mutable. The
// ids and their order stay the same, so no signal is due. The keys are made before the reset
// because they are read from the pending list.
void TrackListModel::ensureRows() const {
    if (!pendingIds_)
        return;
    rows_ = rowKeysOf(*pendingIds_, [](const QString& id) -> const QString& { return id; });
    pendingIds_.reset();
}

const Track* TrackListModel::lookUp(const QString& trackId) const {
    const TrackMap& tracks = valueOr(sources_.tracks);
    const auto it = tracks.constFind(trackId);
    return it == tracks.cend() ? nullptr : &*it;
}

QVariant TrackListModel::data(const QModelIndex& index, int role) const {
    // An invalid index, one of another model or one past the end gives an empty QVariant, so the
    // code below can rely on the row being in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
        case KeyRole:
            return keyAt(row);
        case TrackIdRole:
            return idAt(row);
        case PositionRole:
            return row + 1;
        case PlayStatusRole:
            return static_cast<int>(playStatusAt(row));
        case MissingRole:
            return trackAt(row) == nullptr;
        default:
            break;
    }
    // Playing and paused both count as current here, so pausing keeps the title highlighted.
    return trackData(sources_, trackAt(row), role, playStatusAt(row) != NotCurrent);
}

QVariant TrackListModel::trackData(const TrackViewSources& sources, const Track* track, int role,
                                   bool current) {
    if (!track) {
        // An empty row: typed empties, so that a view's typed properties take them.
        switch (role) {
            case DurationMsRole:
                return qint64(0);
            case FormatRole:
                return QVariant::fromValue(AudioFormatValue());
            case TitleTextRole:
            case ArtistsTextRole:
            case TooltipRole:
            case AccessibleLabelRole:
            case AlbumTextRole:
            case ArtworkSeedRole:
            case ArtworkPathRole:
            case FormatLabelRole:
                return QString();
            default:
                // Also reached for the row's own roles, such as the key or position, which data
                // answers before it comes here.
                return {};
        }
    }
    const AppColors& colors = valueOr(sources.colors);
    const auto overrideOf = [&sources](const QString& id, NameEntityType type) {
        return findOverride(valueOr(sources.overrides), id, type);
    };
    // A lambda, so that the names are resolved just for the title and artists roles and not on
    // each read of a duration or a format.
    const auto names = [&] {
        return trackNames(*track, artistsOf(*track, valueOr(sources.artists)),
                          valueOr(sources.overrides), valueOr(sources.names));
    };
    switch (role) {
        case TitleTextRole:
            return titleLineText(colors, names(), current);
        case ArtistsTextRole:
            return artistsLineText(colors, names());
        case TooltipRole:
            return nameTooltip(resolveName(track->title,
                                           overrideOf(track->id, NameEntityType::track),
                                           valueOr(sources.names)));
        case AccessibleLabelRole:
            return trackAccessibleLabel(*track, artistsOf(*track, valueOr(sources.artists)));
        case AlbumTextRole: {
            const AlbumMap& albums = valueOr(sources.albums);
            const auto album = albums.constFind(track->albumId);
            // An unknown album gives an empty string rather than an empty QVariant, so the role
            // keeps its type.
            if (album == albums.cend())
                return QString();
            const DisplayNameSettings& settings = valueOr(sources.names);
            return entityNameText(
                colors,
                resolveName(album->title, overrideOf(album->id, NameEntityType::album), settings),
                settings.mode, SpanOptions::asSubtitle());
        }
        case DurationMsRole:
            return static_cast<qint64>(track->duration.count());
        case ArtworkSeedRole:
        case ArtworkPathRole: {
            const ArtworkRef artwork =
                trackArtwork(*track, valueOr(sources.albums), valueOr(sources.artists));
            if (role == ArtworkSeedRole)
                return artwork.seed;
            return artwork.uri.value_or(QString());
        }
        case FormatLabelRole:
            return track->format.shortLabel();
        case FormatRole:
            return QVariant::fromValue(AudioFormatValue(track->format));
        default:
            return {};
    }
}

// Decides whether a changed record is worth a signal. When trackData starts to show another field
// of the track, that field must be compared here too, or rows will keep the old value on screen.
// The id is not compared, because callers pair records of the same id.
bool TrackListModel::showsSame(const Track& a, const Track& b) noexcept {
    return a.duration == b.duration && a.format == b.format && a.albumId == b.albumId &&
           a.artistIds == b.artistIds && a.title == b.title;
}

QString TrackListModel::keyAt(int row) const {
    if (row < 0 || row >= count())
        return {};
    // For ids a, b, a the keys are a~0, b~0 and a~1 when reorderable, else a#0, b#1 and a#2. The
    // first form does not contain the row, so a moved row can keep its key; it needs the
    // occurrence counts, which exist once ensureRows has made rows_.
    if (reorderable()) {
        ensureRows();
        const RowKey& key = rows_[static_cast<std::size_t>(row)];
        return key.trackId + QLatin1Char('~') + QString::number(key.occurrence);
    }
    return idAt(row) + QLatin1Char('#') + QString::number(row);
}

TrackListModel::PlayStatus TrackListModel::playStatusAt(int row) const {
    // Compares ids and not rows, so when a track stands in the list twice, both rows show the
    // status.
    if (row < 0 || row >= count() || !currentTrackId_ || idAt(row) != *currentTrackId_)
        return NotCurrent;
    return playing_ ? Playing : Paused;
}

QStringList TrackListModel::trackIds() const {
    if (pendingIds_)
        return pendingIds_->toList();
    QStringList ids;
    ids.reserve(count());
    for (const RowKey& key : rows_)
        ids << key.trackId;
    return ids;
}

void TrackListModel::setTrackIds(const QStringList& ids) {
    setTrackSelection(ids);
}

void TrackListModel::setTrackSelection(const SharedSelection<QString>& ids) {
    if (!byTracks_ && count() == 0) {
        // A first fill: one insertion, nothing to compare, nothing read yet.
        if (ids.isEmpty())
            return;
        beginInsertRows({}, 0, static_cast<int>(ids.size()) - 1);
        rows_.clear();
        // The selection is stored between the begin and end calls, because count() reads it and
        // must give the new size by the time views hear of the insertion.
        pendingIds_ = ids;
        endInsertRows();
        // count() as the first changed row means that no older row has to be renumbered, while a
        // value of zero or more still lets trackIdsChanged go out.
        afterRowsChanged(count(), !reorderable(), 0);
        return;
    }
    if (!byTracks_ && pendingIds_ && ids == *pendingIds_)
        return;
    if (!byTracks_ && ids.isEmpty()) {
        // Every row goes: one removal, nothing to compare (a search between two queries).
        const int oldCount = count();
        // The old count is read before the rows are cleared; the last row of the range is
        // inclusive, hence the minus one.
        beginRemoveRows({}, 0, oldCount - 1);
        rows_.clear();
        pendingIds_.reset();
        endRemoveRows();
        afterRowsChanged(0, !reorderable(), oldCount);
        return;
    }
    // The diff below works on identities, so a list still held as pending ids has to be turned
    // into rows_ first.
    ensureRows();
    std::vector<RowKey> next =
        rowKeysOf(ids, [](const QString& id) -> const QString& { return id; });
    // Coming from a list of tracks, equal identities are not enough to stop here: the rows still
    // have to switch from their own records to the track map's.
    if (!byTracks_ && next == rows_)
        return;
    // Read before byTracks_ changes, since reorderable() depends on it; reorderingChanged compares
    // the two values at the end.
    const bool wasReorderable = reorderable();
    if (byTracks_) {
        // The rows now show the track map's records.
        byTracks_ = false;
        // byTracks_ is already false here, so trackAt no longer reads shown_ and its records can
        // go. The rows still have their old identities when changeAll runs; applyRows then brings
        // in the new ones.
        shown_.clear();
        heldTracks_ = {};
        heldList_.reset();
        changeAll(kTrackRoles);
    }
    applyRows(std::move(next), nullptr);
    reorderingChanged(wasReorderable);
}

void TrackListModel::setTracks(const QList<Track>& tracks) {
    std::vector<qsizetype> order(static_cast<std::size_t>(tracks.size()));
    // Fills order with 0, 1, 2 and so on, so that each record stands at its own position.
    std::iota(order.begin(), order.end(), qsizetype(0));
    setTracks(tracks, order);
}

void TrackListModel::setTracks(const QList<Track>& records, const std::vector<qsizetype>& order) {
    // The keys follow order and not the records: with order {2, 0} row 0 takes the id of record 2
    // and row 1 that of record 0.
    takeTracks(records, order,
               rowKeysOf(order, [&records](qsizetype i) -> const QString& { return records.at(i).id; }));
}

void TrackListModel::takeTracks(const QList<Track>& records, const std::vector<qsizetype>& order,
                                std::vector<RowKey> next) {
    // The rows are about to show a list that is not heldList_. Keeping it would let setTrackList
    // apply a later list's edits to the wrong rows; setTrackList stores its own list after this
    // call.
    heldList_.reset();
    ensureRows();
    const bool wasReorderable = reorderable();
    // Until the rows are replaced they show what they showed: the track map's records, held
    // here in case a view's answer to a row signal changes the map, or the previous list's.
    const TrackMap shownMap = byTracks_ ? TrackMap() : valueOr(sources_.tracks);
    // Fills shown_ with what each row shows now, before byTracks_ makes trackAt read from it. A
    // row whose id is not in the map gets null and stays an empty row until it is replaced.
    if (!byTracks_) {
        shown_.clear();
        shown_.reserve(rows_.size());
        for (const RowKey& key : rows_) {
            const auto it = shownMap.constFind(key.trackId);
            shown_.push_back(it == shownMap.cend() ? nullptr : &*it);
        }
    }
    // Keeps the previous records alive to the end of the function, because shown_ points at them
    // until applyRows has replaced the pointers.
    const QList<Track> previous = std::exchange(heldTracks_, records);
    byTracks_ = true;
    std::vector<const Track*> nextTracks;
    nextTracks.reserve(order.size());
    for (const qsizetype i : order)
        nextTracks.push_back(&heldTracks_.at(i));
    const std::vector<char> changed = applyRows(std::move(next), &nextTracks);
    // A first fill returns an empty vector, so nothing is sent after its insertion.
    if (std::find(changed.cbegin(), changed.cend(), 1) != changed.cend())
        changeRuns(changed, kTrackRoles);
    reorderingChanged(wasReorderable);
}

void TrackListModel::setTrackList(std::shared_ptr<const TrackRowList> list) {
    if (!list) {
        setTracks({});
        return;
    }
    // The edits describe the way from one particular list to this one, so they may be used just
    // when the rows stand exactly at that list. In other cases the whole lists are compared.
    if (!byTracks_ || !heldList_ || !list->follows(heldList_) || pendingIds_ ||
        rows_.size() != heldList_->keys.size()) {
        takeTracks(list->records, list->order, list->keys);
        // Must come after takeTracks, which clears heldList_.
        heldList_ = std::move(list);
        return;
    }
    // The rows show the list this one follows. The records they show live until they
    // show the new ones (a view reads rows while it is told of each edit).
    const std::shared_ptr<const TrackRowList> previous = std::exchange(heldList_, list);
    // The rows that stay keep pointers to the old records while the edits are applied, so those
    // records live on here until shown_ has been rewritten.
    const QList<Track> previousRecords = std::exchange(heldTracks_, list->records);
    const std::vector<qsizetype>& order = list->order;
    const QList<Track>& records = list->records;  // heldTracks_ shares them
    const int oldCount = count();
    const int firstChanged = applyEdits(list->edits, list->keys, [&records, &order](std::size_t i) {
        return &records.at(order[i]);
    });
    // Every row now shows its record of the new list. The table is rewritten where it
    // stands: a new one per list, as long as the library, would be allocated and faulted
    // in again for each scan batch.
    shown_.resize(order.size());
    // Covers the rows that stayed as well, even where nothing looks different, because their old
    // records go away when this function returns.
    for (std::size_t i = 0; i < order.size(); ++i)
        shown_[i] = &records.at(order[i]);
    afterRowsChanged(firstChanged, !reorderable(), oldCount);
    const std::vector<int>& changed = list->changedRows;
    // Joins neighbouring rows into one signal: changed rows 2, 3, 4 and 9 give the ranges 2 to 4
    // and 9 to 9. This relies on ascending order; unsorted rows would be told in more, shorter
    // ranges.
    for (std::size_t i = 0; i < changed.size();) {
        std::size_t j = i;
        while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1)
            ++j;
        emit dataChanged(index(changed[i]), index(changed[j]), kTrackRoles);
        i = j + 1;
    }
}

// Call it after the change, with the value read before it. The form of the keys depends on
// reorderable(), so a switch makes the keys of all rows stale at once.
void TrackListModel::reorderingChanged(bool wasReorderable) {
    if (wasReorderable == reorderable())
        return;
    changeAll({KeyRole});
    emit reorderableChanged();
}

std::vector<char> TrackListModel::applyRows(std::vector<RowKey> next,
                                            const std::vector<const Track*>* nextTracks) {
    const int oldCount = count();
    std::vector<char> changed;
    // Also leaves the result empty, which callers take as no row to tell: the insertion has
    // announced the rows already.
    if (oldCount == 0 && !next.empty()) {
        // A first fill: one insertion, nothing to compare.
        beginInsertRows({}, 0, static_cast<int>(next.size()) - 1);
        rows_ = std::move(next);
        shown_.clear();
        if (byTracks_) {
            shown_.reserve(rows_.size());
            for (std::size_t i = 0; i < rows_.size(); ++i)
                shown_.push_back((*nextTracks)[i]);
        }
        endInsertRows();
        afterRowsChanged(count(), !reorderable(), oldCount);
        return changed;
    }
    // Stays empty for a list by ids; applyEdits calls it just when byTracks_ is set.
    NextTrackAt nextTrackAt;
    if (nextTracks)
        nextTrackAt = [nextTracks](std::size_t i) { return (*nextTracks)[i]; };
    const int firstChanged = applyEdits(diffRows(rows_, next, kMaxMoves), next, nextTrackAt);
    if (byTracks_) {
        // Every row now shows its record of the new list; the rows that stayed are told
        // when that record shows differently from the one they showed.
        ++wholeListComparisons_;
        changed.assign(rows_.size(), 0);
        // After the edits row i has the same identity in the old and the new list, so the two
        // records can be compared by position. Inserted rows already point at their new record and
        // are skipped as equal pointers.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Track* before = shown_[i];
            const Track* after = (*nextTracks)[i];
            if (before != after) {
                // A row that was empty before counts as changed. The pointer is replaced even when
                // the two records look alike, because the old record is about to be released.
                changed[i] = !before || !showsSame(*before, *after);
                shown_[i] = after;
            }
        }
    }
    afterRowsChanged(firstChanged, !reorderable(), oldCount);
    return changed;
}

int TrackListModel::applyEdits(const QList<RowEdit>& edits, const std::vector<RowKey>& next,
                               const NextTrackAt& nextTrackAt) {
    // The first row that stood in the list before and now stands at another position.
    int firstChanged = -1;
    // Keeps the smallest row touched by the edits; -1 remains when there were none, and
    // afterRowsChanged then sends nothing about positions or ids.
    const auto touch = [&](int row) {
        firstChanged = firstChanged < 0 ? row : std::min(firstChanged, row);
    };
    for (const RowEdit& e : edits) {
        switch (e.kind) {
            case RowEdit::remove:
                // Both ends of the range are inclusive for Qt and for the edit, while erase stops
                // before its end, hence the plus one below.
                beginRemoveRows({}, e.first, e.last);
                rows_.erase(rows_.begin() + e.first, rows_.begin() + e.last + 1);
                if (byTracks_)
                    shown_.erase(shown_.begin() + e.first, shown_.begin() + e.last + 1);
                endRemoveRows();
                touch(e.first);
                break;
            case RowEdit::move: {
                // Qt wants the row before which the moved one goes, counted while it is still in
                // place. Moving row 1 to 3 therefore passes 4, and moving row 3 to 1 passes 1. The
                // erase and insert below use e.to itself, as the final index.
                beginMoveRows({}, e.first, e.first, {}, e.to > e.first ? e.to + 1 : e.to);
                RowKey moved = std::move(rows_[static_cast<std::size_t>(e.first)]);
                rows_.erase(rows_.begin() + e.first);
                rows_.insert(rows_.begin() + e.to, std::move(moved));
                if (byTracks_) {
                    const Track* movedTrack = shown_[static_cast<std::size_t>(e.first)];
                    shown_.erase(shown_.begin() + e.first);
                    shown_.insert(shown_.begin() + e.to, movedTrack);
                }
                endMoveRows();
                touch(std::min(e.first, e.to));
                break;
            }
            case RowEdit::insert: {
                beginInsertRows({}, e.first, e.last);
                // The rows are copied from the same positions of next, so an insert edit must come
                // when the rows before e.first already stand as they do in next.
                rows_.insert(rows_.begin() + e.first, next.begin() + e.first,
                             next.begin() + e.last + 1);
                if (byTracks_) {
                    std::vector<const Track*> inserted;
                    inserted.reserve(static_cast<std::size_t>(e.last - e.first + 1));
                    for (int i = e.first; i <= e.last; ++i)
                        inserted.push_back(nextTrackAt(static_cast<std::size_t>(i)));
                    // Filled before endInsertRows, because a view may ask for the new rows' data
                    // as soon as it hears of them.
                    shown_.insert(shown_.begin() + e.first, inserted.begin(), inserted.end());
                }
                endInsertRows();
                // The inserted rows are announced by the insertion itself; the first older row
                // that shifted is the one after them. For an append this equals the new count, so
                // no row is renumbered.
                touch(e.last + 1);
                break;
            }
        }
    }
    Q_ASSERT(rows_ == next);
    return firstChanged;
}

// Call it once the edits are done. Inserting two rows at row 3 of a list of ten gives a first
// changed row of 5 and a new count of 12, so rows 5 to 11 get new positions. A fill of an empty
// list skips this step, since its rows were just announced.
void TrackListModel::afterRowsChanged(int firstChanged, bool keysHoldRows, int oldCount) {
    if (firstChanged >= 0 && firstChanged < count() && oldCount > 0) {
        // Rows after a change stand at new positions: their numbers, and their keys where
        // the key holds the row, follow.
        QList<int> roles{PositionRole};
        // Keys with an occurrence number do not contain the row and are left out, so a reorder
        // does not make views read them again.
        if (keysHoldRows)
            roles << KeyRole;
        emit dataChanged(index(firstChanged), index(count() - 1), roles);
    }
    if (oldCount != count())
        emit countChanged();
    // Sent apart from countChanged, because a move, or a replacement by as many rows, alters the
    // ids without altering the count.
    if (firstChanged >= 0)
        emit trackIdsChanged();
}

void TrackListModel::setPlaylistId(const QString& id) {
    if (id == playlistId_)
        return;
    // Reorderability flips just between an empty and a filled id; going from one playlist to
    // another leaves the keys in their form.
    const bool wasReorderable = reorderable();
    playlistId_ = id;
    emit playlistIdChanged();
    reorderingChanged(wasReorderable);
}

void TrackListModel::setPlayContext(std::optional<player::PlayContext> context) {
    // Takes effect with the next play, which hands it to the player; setting it does not start or
    // change anything.
    playContext_ = std::move(context);
}

void TrackListModel::setPlayContext(const QString& type, const QString& id, const QString& label) {
    const auto kind = player::playContextTypeFromName(type);
    if (!kind) {
        playContext_.reset();
        return;
    }
    // An empty id or label is left as nullopt, so the player gets no value rather than an empty
    // string.
    player::PlayContext context{*kind, std::nullopt, std::nullopt};
    if (!id.isEmpty())
        context.id = id;
    if (!label.isEmpty())
        context.label = label;
    playContext_ = std::move(context);
}

void TrackListModel::setHasPlayAction(bool value) {
    if (value == hasPlayAction_)
        return;
    hasPlayAction_ = value;
    emit hasPlayActionChanged();
}

void TrackListModel::setPlayAction(std::function<void(int)> action) {
    const bool had = hasPlayAction();
    playAction_ = std::move(action);
    // Compares the combined value, so replacing one function by another sends no signal, and
    // clearing the function sends none while the QML flag is still set.
    if (had != hasPlayAction())
        emit hasPlayActionChanged();
}

void TrackListModel::activate(int row) {
    // Outside the list, or an empty row.
    if (!trackAt(row))
        return;
    // The status goes by id, so activating a second row of the current track toggles playback and
    // does not start again from that row.
    if (playStatusAt(row) != NotCurrent) {
        if (sources_.player)
            sources_.player->togglePlay();
        return;
    }
    play(row);
}

void TrackListModel::play(int row) {
    if (row < 0 || row >= count())
        return;
    // A C++ function comes first, then the signal to QML, and the player last; the first one
    // present handles the row alone.
    if (playAction_) {
        playAction_(row);
        return;
    }
    if (hasPlayAction_) {
        emit playActionRequested(row);
        return;
    }
    // The whole list goes along with the row as its start index, so missing tracks must stay in
    // it: leaving them out would shift the index.
    if (sources_.player)
        sources_.player->playTracks(trackIds(), playContext_, row);
}

bool TrackListModel::moveRow(int from, int to) {
    if (!reorderable() || !sources_.playlists || from == to || from < 0 || to < 0 ||
        from >= count() || to >= count())
        return false;
    // The list follows the database: the moved order comes back as new ids.
    // A failed move leaves the database's order, which the rows keep showing.
    sources_.playlists->movePlaylistTrack(
        playlistId_, from, to, this,
        [id = playlistId_, from, to, failed = sources_.playlistWriteFailed](Result<void> r) {
            // The lambda holds copies of the playlist id and both rows, because playlistId_ may
            // have changed by the time the result arrives.
            if (r.ok())
                return;
            qCWarning(lcPlaylists).noquote() << "moving row" << from << "to" << to << "of playlist"
                                             << id << "failed:" << r.error().message;
            if (failed)
                failed();
        });
    return true;
}

void TrackListModel::onTracks(const TrackMap& next) {
    if (const KeyedChanges<Track>* log = sources_.trackChanges) {
        const auto* changes = log->changesAfter(shownTracksRevision_);
        // Moved forward before the early return, so that a list of tracks or an empty model keeps
        // up and can later go on from the right publication.
        shownTracksRevision_ = log->revision();
        if (byTracks_ || count() == 0)
            return;
        if (!changes) {
            // A publication not heard before this one: any row may show differently.
            changeAll(kTrackRoles);
            return;
        }
        const std::vector<char> changed = rowsChangedBy(*changes, next);
        if (std::find(changed.cbegin(), changed.cend(), 1) != changed.cend())
            changeRuns(changed, kTrackRoles);
        return;
    }
    // The previous map lives until the rows have been compared with it.
    const TrackMap previous = std::exchange(shownTracks_, next);
    // The map was exchanged above even if no row needs it now, so a list by ids set later is
    // compared with the map it was filled from.
    if (byTracks_ || count() == 0)
        return;
    const std::vector<char> changed = rowsChangedAll(previous, next);
    if (std::find(changed.cbegin(), changed.cend(), 1) != changed.cend())
        changeRuns(changed, kTrackRoles);
}

std::vector<char> TrackListModel::rowsChangedAll(const TrackMap& previous,
                                                 const TrackMap& next) const {
    const std::size_t n = static_cast<std::size_t>(count());
    // One char per row, not vector<bool>: that packs several rows into one byte, and stretches
    // running side by side would then write to the same memory.
    std::vector<char> changed(n, 0);
    // Each stretch of rows looks its tracks up in both maps and compares them; stretches
    // write only their own rows, and both maps are only read.
    const auto compare = [&](const std::pair<std::size_t, std::size_t>& stretch) {
        for (std::size_t i = stretch.first; i < stretch.second; ++i) {
            // idAt reads without building rows_, so several threads may call it at once;
            // ensureRows must not be called from here.
            const QString& id = idAt(static_cast<int>(i));
            const auto before = previous.constFind(id);
            const auto after = next.constFind(id);
            const bool had = before != previous.cend();
            const bool has = after != next.cend();
            // A track that appeared or vanished changes its row, and one missing from both maps
            // does not. The records are read just when both exist.
            changed[i] = had != has || (had && !showsSame(*before, *after));
        }
    };
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    // The end of a stretch is exclusive: 40,000 rows give 0 to 16,384, 16,384 to 32,768 and 32,768
    // to 40,000.
    for (std::size_t first = 0; first < n; first += kCompareStretch)
        stretches.emplace_back(first, std::min(n, first + kCompareStretch));
    // One stretch is compared right here, without threads. blockingMap returns when the stretches
    // are done, so the locals captured by reference outlive the work.
    if (stretches.size() > 1 && sources_.compareThreads)
        QtConcurrent::blockingMap(sources_.compareThreads, stretches, compare);
    else
        std::for_each(stretches.cbegin(), stretches.cend(), compare);
    return changed;
}

std::vector<char> TrackListModel::rowsChangedBy(const QList<KeyedChanges<Track>::Change>& changes,
                                                const TrackMap& next) const {
    const int n = count();
    std::vector<char> changed(static_cast<std::size_t>(n), 0);
    // The ids whose tracks rows show differently (a measured gain shows nowhere).
    QStringList shown;
    for (const auto& change : changes) {
        // A null before means the track was not in the map, so an added or removed track counts as
        // changed, as in rowsChangedAll.
        const auto after = next.constFind(change.key);
        const bool has = after != next.cend();
        if ((change.before != nullptr) != has || (has && !showsSame(*change.before, *after)))
            shown << change.key;
    }
    // The result has one zero per row here, so the caller finds nothing to tell.
    if (shown.isEmpty())
        return changed;
    if (shown.size() <= kFewChangedIds) {
        // A plain pass over the rows: cheaper than hashing every row's id.
        for (int i = 0; i < n; ++i)
            changed[static_cast<std::size_t>(i)] = shown.contains(idAt(i));
    } else {
        const QSet<QString> set(shown.cbegin(), shown.cend());
        for (int i = 0; i < n; ++i)
            changed[static_cast<std::size_t>(i)] = set.contains(idAt(i));
    }
    return changed;
}

void TrackListModel::onPlayer(const player::PlayerState& state) {
    const std::optional<QString> current = state.currentTrackId();
    const bool playing = state.isPlaying;
    // Without a current track no row shows the playing flag, so a change of it alone is ignored;
    // playing_ is set again when a track becomes current.
    if (current == currentTrackId_ && (playing == playing_ || !current))
        return;
    // Both members are updated before any signal, because views answer it by reading playStatusAt.
    // Going from one track to another tells the rows of both; pausing the same track tells its
    // rows once.
    const std::optional<QString> previous = std::exchange(currentTrackId_, current);
    playing_ = playing;
    if (previous && previous != current)
        changeRowsOf(*previous, kStatusRoles);
    if (current)
        changeRowsOf(*current, kStatusRoles);
}

void TrackListModel::changeAll(const QList<int>& roles) {
    // With no rows index(0) would be invalid and must not go into dataChanged.
    if (count() == 0)
        return;
    emit dataChanged(index(0), index(count() - 1), roles);
}

// Walks the whole list, since a track can stand in it more than once, and lets changeRuns join
// neighbouring rows into one signal.
void TrackListModel::changeRowsOf(const QString& trackId, const QList<int>& roles) {
    std::vector<char> changed(static_cast<std::size_t>(count()), 0);
    bool any = false;
    for (int i = 0; i < count(); ++i) {
        if (idAt(i) == trackId) {
            changed[static_cast<std::size_t>(i)] = 1;
            any = true;
        }
    }
    if (any)
        changeRuns(changed, roles);
}

// Takes one mark per row and sends one dataChanged for each run of marked neighbours: marks 0, 1,
// 1, 0, 1 give rows 1 to 2 and row 4. The marks must match the current rows, so call it after the
// edits.
void TrackListModel::changeRuns(const std::vector<char>& changed, const QList<int>& roles) {
    forEachChangedRun(changed, [&](int first, int last) {
        emit dataChanged(index(first), index(last), roles);
    });
}

}  // namespace lumora::ui
