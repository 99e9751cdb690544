/*
 * Passes a track list through unchanged and adds one role, the number a row shows. The page calls
 * setNumbers() after filling the rows, and data() then picks the stored or the counted number.
 */
#include "features/album/album_table_model.h"

#include "ui/tracks/track_list_model.h"

namespace lumora::album {

AlbumTableModel::AlbumTableModel(ui::TrackListModel* rows, QObject* parent)
    : QIdentityProxyModel(parent), rows_(rows) {
    setSourceModel(rows);
    connect(rows, &ui::TrackListModel::countChanged, this, &AlbumTableModel::countChanged);
}

void AlbumTableModel::setNumbers(QList<int> trackNumbers, int offset, bool ownNumbers) {
    trackNumbers_ = std::move(trackNumbers);
    offset_ = offset;
    ownNumbers_ = ownNumbers;
    // An empty block has no last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {NumberRole});
}

void AlbumTableModel::activate(int row) {
    rows_->activate(row);
}

QVariant AlbumTableModel::data(const QModelIndex& index, int role) const {
    if (role == NumberRole) {
        if (!index.isValid())
            return {};
        const int row = index.row();
        // A row beyond the given numbers shows 0.
        if (ownNumbers_)
            return row < trackNumbers_.size() ? trackNumbers_.at(row) : 0;
        // Offset 0 and row 2 give 3.
        return offset_ + row + 1;
    }
    return QIdentityProxyModel::data(index, role);
}

QHash<int, QByteArray> AlbumTableModel::roleNames() const {
    // Starts from the source's names, so its roles stay reachable in QML.
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(NumberRole, "number");
    return names;
}

}  // namespace lumora::album
