#pragma once

// A page that scrolls as one is one ListView over a SectionListModel
// (ui/tracks/section_list_model.h) whose sections are list models; `PageRows` is the section
// of rows that are not items of a list: a sort bar, an empty state, a heading, the end gap.
// Each row's "rowKey" is the section's key, then "-" and the row from the second row on.
//
//   SectionListModel { id: rows }
//   PageRows { id: sortBar; key: "sort-bar" }     // rows.appendSection(sortBar, "sortBar")
//   TrackListModel { id: songs }                 // rows.appendSection(songs, "track")
//   ListView { model: rows; delegate: DelegateChooser { role: "rowKind" … } }

#include <QAbstractListModel>

namespace lumora::library {

class PageRows : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged FINAL)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)

public:
    enum Role { RowKeyRole = Qt::UserRole + 1 };

    explicit PageRows(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    QString key() const { return key_; }
    void setKey(const QString& key);
    int rows() const noexcept { return rows_; }
    // Rows arrive and leave at the end.
    void setRows(int rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void keyChanged();
    void rowsChanged();

private:
    QString key_;
    int rows_ = 1;
};

}  // namespace lumora::library
