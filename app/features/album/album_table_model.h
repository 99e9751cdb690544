#pragma once

#include <QIdentityProxyModel>

namespace lumora::ui {
class TrackListModel;
}

namespace lumora::album {

// One block of album rows (a disc, or the whole album): a track list with the number each
// row shows: the track's stored track number, or the block's offset + row + 1.
class AlbumTableModel final : public QIdentityProxyModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { NumberRole = Qt::UserRole + 500 };

    explicit AlbumTableModel(ui::TrackListModel* rows, QObject* parent = nullptr);

    // trackNumbers: one per row, used when ownNumbers is set.
    void setNumbers(QList<int> trackNumbers, int offset, bool ownNumbers);

    ui::TrackListModel* rows() const noexcept { return rows_; }
    int count() const { return rowCount(); }

    // Toggles the current track, else plays from the row.
    Q_INVOKABLE void activate(int row);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    ui::TrackListModel* rows_;
    QList<int> trackNumbers_;
    int offset_ = 0;
    bool ownNumbers_ = false;
};

}  // namespace lumora::album
