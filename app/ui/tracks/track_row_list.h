#pragma once

#include "domain/track.h"
#include "ui/tracks/row_diff.h"

#include <QList>

#include <memory>
#include <vector>

namespace lumora::ui {

// A list of tracks in an order, with its rows' identities and what changed from the list
// it follows, all worked out where the list is made (off the UI thread): a model that
// shows the list before takes this one in proportion to what changed, where comparing the
// two whole lists would cost it a pass over every row of a large library.
struct TrackRowList {
    QList<Track> records;
    std::vector<qsizetype> order;  // the rows: positions in records
    std::vector<RowKey> keys;      // each row's identity (rowKeysOf the rows' ids)
    // The list this one was compared with; only compared, never read through. Held
    // weakly: a list made later at the address of one let go is not taken for it.
    std::weak_ptr<const TrackRowList> followed;
    // When it follows one: the edits that turn its rows into these, and the rows (here,
    // ascending) that stood in it and show their track differently now.
    QList<RowEdit> edits;
    std::vector<int> changedRows;

    // Whether this list was made against shown (itself, not one at the same place).
    bool follows(const std::shared_ptr<const TrackRowList>& shown) const noexcept {
        return shown && !followed.owner_before(shown) && !shown.owner_before(followed);
    }

    qsizetype size() const noexcept { return static_cast<qsizetype>(order.size()); }
    const Track& at(qsizetype row) const { return records.at(order[static_cast<std::size_t>(row)]); }

    // records in order, compared with previous when there is one (edits of no more than
    // maxMoves moves, as a model makes them).
    static std::shared_ptr<const TrackRowList> make(QList<Track> records,
                                                    std::vector<qsizetype> order,
                                                    std::shared_ptr<const TrackRowList> previous,
                                                    int maxMoves);
    // records in order, following previous by taking the place of all its rows: what a
    // new order of a long list comes to, found without comparing the two lists.
    static std::shared_ptr<const TrackRowList> replacing(
        QList<Track> records, std::vector<qsizetype> order,
        std::shared_ptr<const TrackRowList> previous);
    // records in their own order, following no list.
    static std::shared_ptr<const TrackRowList> of(QList<Track> records);
};

}  // namespace lumora::ui
