/*
 * Turns each new list of entries into row removals, insertions and change notices, so views keep
 * the rows that stay. setEntries matches rows by key, keeps the longest run already in the new
 * order, removes the others and inserts what is lacking. The path index and selected_ hold row
 * numbers, so both are rebuilt after the rows move and before updateSelection uses them.
 * setLocation leaves the rows in place and runs only that last step.
 */
#include "ui/library_entries_model.h"

#include "core/app_logger.h"
#include "ui/app_context.h"

#include <algorithm>
#include <exception>

namespace lumora::ui {

namespace {

// Positions (into values) of a longest strictly increasing subsequence of the values
// that are not negative.
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
    // Values at the positions in tails rise strictly, which the binary search relies on. For 2, 0,
    // 1, -1, 3, tails goes from [0] to [1], [1, 2] and [1, 2, 4]; walking back from 4 keeps
    // positions 1, 2 and 4.
    std::vector<int> tails;  // positions; tails[k] ends a run of length k + 1
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const int v = values[static_cast<std::size_t>(i)];
        if (v < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), v, [&](int pos, int value) {
            return values[static_cast<std::size_t>(pos)] < value;
        });
        // Links to the end of the run one shorter; these links recover the run, since tails itself
        // may mix positions from different runs.
        if (at != tails.begin())
            previous[static_cast<std::size_t>(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> keep(values.size(), false);
    // With no value of zero or more, tails is empty, the walk starts at -1 and nothing is kept.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0;
         i = previous[static_cast<std::size_t>(i)])
        keep[static_cast<std::size_t>(i)] = true;
    return keep;
}

}  // namespace

LibraryEntriesModel::LibraryEntriesModel(QObject* parent) : QAbstractListModel(parent) {}

LibraryEntriesModel::~LibraryEntriesModel() = default;

void LibraryEntriesModel::bind(LibraryEntriesEntry& entries) {
    // A new context object replaces the previous one on each bind, so the listener belongs to the
    // latest binding.
    listening_ = std::make_unique<QObject>();
    entries.holder().listen(listening_.get(), [this](const LibraryEntriesEntry::Value& value) {
        setEntries(value ? *value : QList<LibraryEntry>());
    });
    setEntries(entries.value());
}

void LibraryEntriesModel::componentComplete() {
    // A bind made before QML completes the object takes precedence over the lookup below.
    if (listening_)
        return;
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    // A failed lookup is logged and leaves the model empty, rather than letting the exception
    // escape into QML's object creation.
    try {
        bind(context->services().get<LibraryEntriesEntry>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Library entries unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

LibraryEntriesModel::Row LibraryEntriesModel::rowFor(const LibraryEntry& entry) const {
    Row row{entry, entry.key(), entry.relativePath(), false};
    // Arriving rows carry their mark from the start and need no separate change notice. An empty
    // open path selects nothing.
    row.selected = !openPath_.isEmpty() && row.path == openPath_;
    return row;
}

// Rows A B C D becoming B A D E have targets 1, 0, -1, 2; B and D are kept, C and A leave, then A
// goes in at 1 and E at 3. Removal must come first: the rows left are then in the new order and
// one downward walk suffices. A moved row therefore leaves and arrives again.
void LibraryEntriesModel::setEntries(const QList<LibraryEntry>& next) {
    const int before = count();

    // Where each row's key stands in the new list; a repeated key is claimed once.
    QHash<QString, int> target;
    target.reserve(next.size());
    std::vector<QString> nextKeys;
    nextKeys.reserve(static_cast<std::size_t>(next.size()));
    for (int i = 0; i < next.size(); ++i) {
        nextKeys.push_back(next[i].key());
        if (!target.contains(nextKeys.back()))
            target.insert(nextKeys.back(), i);
    }
    std::vector<int> targets;
    targets.reserve(rows_.size());
    for (const Row& row : rows_) {
        const auto at = target.find(row.key);
        if (at == target.end()) {
            targets.push_back(-1);
        } else {
            targets.push_back(*at);
            // Erasing the claimed key sends a second old row with the same key to -1, so no two
            // rows share a target.
            target.erase(at);
        }
    }
    const std::vector<bool> keep = longestIncreasing(targets);

    // Rows out of order or gone leave, the rest stay put.
    std::vector<int> keptTargets;
    // Collected before the removal, while i still indexes the old rows; afterwards keptTargets[k]
    // is the final position of the k-th row left.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (keep[i])
            keptTargets.push_back(targets[i]);
    }
    removeRows(keep);

    // Then the new list is walked: a kept row takes its new value, runs in between arrive.
    QList<int> changed;
    std::size_t kept = 0;
    int i = 0;
    const int total = static_cast<int>(next.size());
    while (i < total) {
        if (kept < keptTargets.size() && keptTargets[kept] == i) {
            // Everything above i is already final, so the next kept row sits exactly at i.
            Row& row = rows_[static_cast<std::size_t>(i)];
            if (!(row.entry == next[i])) {
                // The old mark is carried over so that only updateSelection changes it, with its
                // own notice.
                const bool selected = row.selected;
                row = rowFor(next[i]);
                row.selected = selected;
                changed.append(i);
            }
            ++kept;
            ++i;
            continue;
        }
        const int first = i;
        // The gap runs up to the next kept row's target, or to the end of the list.
        const int stop = kept < keptTargets.size() ? keptTargets[kept] : total;
        const int last = stop - 1;
        beginInsertRows({}, first, last);
        std::vector<Row> arriving;
        arriving.reserve(static_cast<std::size_t>(last - first + 1));
        for (int k = first; k <= last; ++k)
            arriving.push_back(rowFor(next[k]));
        rows_.insert(rows_.begin() + first, std::make_move_iterator(arriving.begin()),
                     std::make_move_iterator(arriving.end()));
        endInsertRows();
        i = stop;
    }

    // Later insertions happen further down, so the recorded rows are still right. Neighbours share
    // one notice: 2, 3, 4, 7 are told as 2 to 4 and 7 to 7. The empty role list means that any
    // role may have changed.
    for (qsizetype c = 0; c < changed.size();) {
        qsizetype end = c;
        while (end + 1 < changed.size() && changed[end + 1] == changed[end] + 1)
            ++end;
        emitChanged(changed[c], changed[end], {});
        c = end + 1;
    }
    rebuildPathIndex();
    // The old numbers predate the moves, so they are collected afresh from the rows' marks.
    selected_.clear();
    for (int r = 0; r < count(); ++r) {
        if (rows_[static_cast<std::size_t>(r)].selected)
            selected_.append(r);
    }
    updateSelection();
    if (count() != before)
        emit countChanged();
}

void LibraryEntriesModel::removeRows(const std::vector<bool>& keep) {
    // Working from the bottom keeps the lower indices of keep valid after each erase: with rows 1,
    // 2 and 4 to go, 4 leaves first, then 1 to 2 together.
    for (int last = static_cast<int>(rows_.size()) - 1; last >= 0;) {
        if (keep[static_cast<std::size_t>(last)]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !keep[static_cast<std::size_t>(first - 1)])
            --first;
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void LibraryEntriesModel::setLocation(const QString& location) {
    if (location == location_)
        return;
    location_ = location;
    openPath_ = pathAfterTabPrefix(location);
    // Done before the signal, so its handlers already see the new marks. Moving from
    // "/library/album/x" to "/search/album/x" leaves the open path alike and tells no row.
    updateSelection();
    emit locationChanged();
}

void LibraryEntriesModel::rebuildPathIndex() {
    rowsByPath_.clear();
    rowsByPath_.reserve(static_cast<qsizetype>(rows_.size()));
    // Each path maps to a list because entries with a repeated key share a path; all of them are
    // then selected.
    for (int r = 0; r < count(); ++r)
        rowsByPath_[rows_[static_cast<std::size_t>(r)].path].append(r);
}

// Old marks are cleared before new ones are set, and rows whose mark stays right are not told.
void LibraryEntriesModel::updateSelection() {
    const QList<int> next = openPath_.isEmpty() ? QList<int>() : rowsByPath_.value(openPath_);
    // Rows still marked from before: only those the new location does not name.
    for (int r : std::as_const(selected_)) {
        if (r < count() && rows_[static_cast<std::size_t>(r)].selected && !next.contains(r)) {
            rows_[static_cast<std::size_t>(r)].selected = false;
            emitChanged(r, r, {SelectedRole});
        }
    }
    for (int r : next) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        if (!row.selected) {
            row.selected = true;
            emitChanged(r, r, {SelectedRole});
        }
    }
    selected_ = next;
}

// Reads the marks rather than selected_, which is replaced only after updateSelection has sent its
// notices.
QList<int> LibraryEntriesModel::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < count(); ++r) {
        if (rows_[static_cast<std::size_t>(r)].selected)
            rows.append(r);
    }
    return rows;
}

void LibraryEntriesModel::emitChanged(int first, int last, const QList<int>& roles) {
    emit dataChanged(index(first), index(last), roles);
}

int LibraryEntriesModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant LibraryEntriesModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes, which keeps the row access below in
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const LibraryEntry& e = row.entry;
    switch (role) {
        case KeyRole:
            return row.key;
        case KindRole:
            return libraryEntryKindName(e.kind);
        case EntryIdRole:
            return e.id;
        case Qt::DisplayRole:
        case TitleRole:
            return e.title;
        case ArtworkSeedRole:
            return e.artwork.seed;
        case ArtworkPathRole:
            // Artwork without a uri reads as an empty string, so delegates get a string either
            // way.
            return e.artwork.uri.value_or(QString());
        case ArtistIdsRole:
            return e.artistIds;
        case CountRole:
            return e.count;
        case FolderLinkedRole:
            return e.folderLinked;
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

// QML delegates bind to these names, so renaming one breaks them only at run time.
QHash<int, QByteArray> LibraryEntriesModel::roleNames() const {
    return {
        {KeyRole, "entryKey"},
        {KindRole, "entryKind"},
        {EntryIdRole, "entryId"},
        {TitleRole, "entryTitle"},
        {ArtworkSeedRole, "artworkSeed"},
        {ArtworkPathRole, "artworkPath"},
        {ArtistIdsRole, "artistIds"},
        {CountRole, "entryCount"},
        {FolderLinkedRole, "folderLinked"},
        {SelectedRole, "selected"},
    };
}

}  // namespace lumora::ui
