#include "ui/tracks/track_row_list.h"

#include "ui/tracks/track_list_model.h"

#include <numeric>

namespace lumora::ui {

std::shared_ptr<const TrackRowList> TrackRowList::make(QList<Track> records,
                                                       std::vector<qsizetype> order,
                                                       std::shared_ptr<const TrackRowList> previous,
                                                       int maxMoves) {
    auto list = std::make_shared<TrackRowList>();
    list->keys = rowKeysOf(order, [&records](qsizetype i) -> const QString& {
        return records.at(i).id;
    });
    list->records = std::move(records);
    list->order = std::move(order);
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

std::shared_ptr<const TrackRowList> TrackRowList::of(QList<Track> records) {
    std::vector<qsizetype> order(static_cast<std::size_t>(records.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    return make(std::move(records), std::move(order), nullptr, 0);
}

}  // namespace lumora::ui
