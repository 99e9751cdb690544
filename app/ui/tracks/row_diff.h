#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace lumora::ui {

// A row's identity across list changes: its track and how many rows of the same track
// stand before it.
struct RowKey {
    QString trackId;
    int occurrence = 0;

    friend bool operator==(const RowKey&, const RowKey&) = default;
};
size_t qHash(const RowKey& key, size_t seed = 0) noexcept;

// The identities of a list of rows, in order, by the track id idOf gives of each row.
template <class List, class IdOf>
std::vector<RowKey> rowKeysOf(const List& rows, IdOf idOf) {
    std::vector<RowKey> keys;
    keys.reserve(static_cast<std::size_t>(rows.size()));
    // An open-addressing table of positions in keys (the latest key of each id), at most
    // half full: one small flat allocation, where a hash of views costs a node per id (a
    // search result of 100,000 songs builds its keys several times faster so).
    std::size_t capacity = 16;
    while (capacity < static_cast<std::size_t>(rows.size()) * 2)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<int> latest(capacity, -1);
    for (const auto& row : rows) {
        const QString& id = idOf(row);
        std::size_t at = qHash(QStringView(id)) & mask;
        int occurrence = 0;
        for (; latest[at] >= 0; at = (at + 1) & mask) {
            const RowKey& seen = keys[static_cast<std::size_t>(latest[at])];
            if (seen.trackId == id) {
                occurrence = seen.occurrence + 1;
                break;
            }
        }
        latest[at] = static_cast<int>(keys.size());
        keys.push_back({id, occurrence});
    }
    return keys;
}

// The identities of a list of track ids, in order.
std::vector<RowKey> rowKeysOf(const QStringList& trackIds);

// Calls onRun(first, last) for each run of consecutive rows marked in changed, in order,
// so that a model tells each run of changed rows in one dataChanged.
template <class OnRun>
void forEachChangedRun(const std::vector<char>& changed, OnRun onRun) {
    const int n = static_cast<int>(changed.size());
    for (int i = 0; i < n;) {
        if (!changed[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && changed[static_cast<std::size_t>(j + 1)])
            ++j;
        onRun(i, j);
        i = j + 1;
    }
}

// One range operation on a list, in the terms of QAbstractItemModel's signals.
struct RowEdit {
    enum Kind { remove, move, insert };
    Kind kind = remove;
    // remove: rows first..last of the list as it stands; insert: the new rows' positions
    // first..last; move: the row at first goes to position to (QList::move).
    int first = 0;
    int last = 0;
    int to = 0;

    friend bool operator==(const RowEdit&, const RowEdit&) = default;
};

// The edits that turn from into to, to be applied in order: removals (last first), then
// moves, then insertions (first first). Rows common to both keep their place wherever
// they can: only rows outside the longest run in common order move. When more than
// maxMoves rows would move, the changed middle is removed and inserted again instead.
// Keys within each list are distinct (rowKeysOf makes them so).
// Changes of one kind (only insertions, only removals, or one row moved) are found in one
// pass over the changed stretch; others take tables of its keys.
QList<RowEdit> diffRows(const std::vector<RowKey>& from, const std::vector<RowKey>& to,
                        int maxMoves = 64);

// Applies edits to list in the same way a model applies them to its rows: values come
// from source (the new list) for inserted rows.
template <class T>
void applyRowEdits(std::vector<T>& list, const QList<RowEdit>& edits,
                   const std::vector<T>& source) {
    for (const RowEdit& e : edits) {
        switch (e.kind) {
            case RowEdit::remove:
                list.erase(list.begin() + e.first, list.begin() + e.last + 1);
                break;
            case RowEdit::move: {
                T moved = std::move(list[static_cast<std::size_t>(e.first)]);
                list.erase(list.begin() + e.first);
                list.insert(list.begin() + e.to, std::move(moved));
                break;
            }
            case RowEdit::insert:
                list.insert(list.begin() + e.first, source.begin() + e.first,
                            source.begin() + e.last + 1);
                break;
        }
    }
}

}  // namespace lumora::ui
