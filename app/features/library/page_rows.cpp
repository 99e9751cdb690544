/*
 * A list model whose rows carry nothing but a key derived from the section key and the row number.
 */
#include "features/library/page_rows.h"

#include <algorithm>

namespace lumora::library {

void PageRows::setKey(const QString& key) {
    if (key == key_)
        return;
    key_ = key;
    emit keyChanged();
    if (rows_ > 0)
        emit dataChanged(index(0), index(rows_ - 1), {RowKeyRole});
}

void PageRows::setRows(int rows) {
    // A negative count is taken as zero.
    rows = std::max(0, rows);
    if (rows == rows_)
        return;
    if (rows > rows_) {
        // The last index is inclusive: growing from 1 to 3 rows inserts 1 to 2, and shrinking back
        // removes the same range.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    emit rowsChanged();
}

int PageRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant PageRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || role != RowKeyRole)
        return {};
    // With the key "gap", three rows read gap, gap-1 and gap-2.
    return index.row() == 0 ? key_ : key_ + QLatin1Char('-') + QString::number(index.row());
}

QHash<int, QByteArray> PageRows::roleNames() const {
    return {{RowKeyRole, "rowKey"}};
}

}  // namespace lumora::library
