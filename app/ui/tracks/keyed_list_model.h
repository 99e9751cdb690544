#pragma once

#include "ui/tracks/row_diff.h"

#include <QAbstractListModel>

#include <cstddef>
#include <vector>

namespace lumora::ui {

// A list model over values that each carry an identity (a path, an id). Each new list
// arrives by ranges, never by a reset, so that views keep their current row, selection
// and scroll position: rows that went are removed, new rows inserted, rows that changed
// place moved, and rows that stayed but read differently told by dataChanged. A first
// list is one insertion.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit KeyedListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

protected:
    // Turns rows into next; keyOf(row) gives a row's identity as a QString.
    template <class T, class KeyOf>
    void replaceRows(std::vector<T>& rows, const std::vector<T>& next, KeyOf keyOf) {
        const QList<RowEdit> edits = diffRows(rowKeysOf(rows, keyOf), rowKeysOf(next, keyOf));
        for (const RowEdit& e : edits) {
            switch (e.kind) {
                case RowEdit::remove:
                    beginRemoveRows({}, e.first, e.last);
                    applyRowEdits(rows, {e}, next);
                    endRemoveRows();
                    break;
                case RowEdit::move:
                    beginMoveRows({}, e.first, e.first, {}, e.to > e.first ? e.to + 1 : e.to);
                    applyRowEdits(rows, {e}, next);
                    endMoveRows();
                    break;
                case RowEdit::insert:
                    beginInsertRows({}, e.first, e.last);
                    applyRowEdits(rows, {e}, next);
                    endInsertRows();
                    break;
            }
        }
        // The same identities stand in the same places now; what they show may differ.
        for (std::size_t first = 0; first < rows.size();) {
            if (rows[first] == next[first]) {
                ++first;
                continue;
            }
            std::size_t end = first;
            for (; end < rows.size() && !(rows[end] == next[end]); ++end)
                rows[end] = next[end];
            emit dataChanged(index(static_cast<int>(first)), index(static_cast<int>(end) - 1));
            first = end;
        }
    }
};

}  // namespace lumora::ui
