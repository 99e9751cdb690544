#include "ui/tracks/track_row_list.h"

#include "ui/tracks/track_list_model.h"

#include <algorithm>
#include <numeric>

namespace lumora::ui {

namespace {

// records in order, with its rows' identities, following no list.
std::shared_ptr<TrackRowList> keyedList(QList<Track> records, std::vector<qsizetype> order) {
    auto list = std::make_shared<TrackRowList>();
    list->keys = rowKeysOf(order, [&records](qsizetype i) -> const QString& {
        return records.at(i).id;
    });
    list->records = std::move(records);
    list->order = std::move(order);
    return list;
}

// Whether order shows every one of records once, as previous showed them, each track
// once: each row's identity is then its track's alone.
bool rearranged(const QList<Track>& records, const std::vector<qsizetype>& order,
                const std::shared_ptr<const TrackRowList>& previous) {
    const auto size = static_cast<std::size_t>(records.size());
    if (!previous || !previous->records.isSharedWith(records) || order.size() != size ||
        previous->keys.size() != size)
        return false;
    if (!std::all_of(previous->keys.cbegin(), previous->keys.cend(),
                     [](const RowKey& key) { return key.occurrence == 0; }))
        return false;
    std::vector<char> seen(size, 0);
    for (const qsizetype at : order) {
        if (at < 0 || static_cast<std::size_t>(at) >= size || seen[static_cast<std::size_t>(at)])
            return false;
        seen[static_cast<std::size_t>(at)] = 1;
    }
    return true;
}

// keyedList for a rearranged list, without a table of ids.
std::shared_ptr<TrackRowList> rearrangedList(QList<Track> records, std::vector<qsizetype> order) {
    auto list = std::make_shared<TrackRowList>();
    list->keys.reserve(order.size());
    for (const qsizetype at : order)
        list->keys.push_back({records.at(at).id, 0});
    list->records = std::move(records);
    list->order = std::move(order);
    return list;
}

}  // namespace

std::shared_ptr<const TrackRowList> TrackRowList::make(QList<Track> records,
                                                       std::vector<qsizetype> order,
                                                       std::shared_ptr<const TrackRowList> previous,
                                                       int maxMoves) {
    auto list = keyedList(std::move(records), std::move(order));
    if (!previous)
        return list;
    list->followed = previous;
    list->edits = diffRows(previous->keys, list->keys, maxMoves);
    // Each row's row in the list before (-1: inserted), by the same edits a model applies.
    std::vector<int> from(previous->keys.size());
    std::iota(from.begin(), from.end(), 0);
    const std::vector<int> inserted(list->keys.size(), -1);
    applyRowEdits(from, list->edits, inserted);
    for (std::size_t row = 0; row < from.size(); ++row) {
        if (from[row] < 0)
            continue;
        const Track& before = previous->at(from[row]);
        const Track& after = list->at(static_cast<qsizetype>(row));
        if (&before != &after && !TrackListModel::showsSame(before, after))
            list->changedRows.push_back(static_cast<int>(row));
    }
    return list;
}

std::shared_ptr<const TrackRowList> TrackRowList::replacing(
    QList<Track> records, std::vector<qsizetype> order,
    std::shared_ptr<const TrackRowList> previous) {
    auto list = rearranged(records, order, previous)
                    ? rearrangedList(std::move(records), std::move(order))
                    : keyedList(std::move(records), std::move(order));
    if (!previous)
        return list;
    list->followed = previous;
    if (!previous->keys.empty())
        list->edits.push_back({RowEdit::remove, 0, static_cast<int>(previous->keys.size()) - 1, 0});
    if (!list->keys.empty())
        list->edits.push_back({RowEdit::insert, 0, static_cast<int>(list->keys.size()) - 1, 0});
    return list;
}

std::shared_ptr<const TrackRowList> TrackRowList::of(QList<Track> records) {
    std::vector<qsizetype> order(static_cast<std::size_t>(records.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    return make(std::move(records), std::move(order), nullptr, 0);
}

}  // namespace lumora::ui
