#pragma once

#include "ui/library_entries.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QQmlParserStatus>

#include <memory>
#include <vector>

namespace lumora::ui {

class LibraryEntriesEntry;

// The library's entries as rows (QML: LibraryEntriesModel, the library pane's list),
// with the row of the page now open marked selected.
//
// A new list is diffed against the rows shown by entry key: rows that keep their
// relative order stay (and are told of changed fields), the rest leave and arrive in
// contiguous ranges; never a reset. A new location moves the selection by telling only
// the rows that gain or lose it. Created by QML, it follows the engine's
// libraryEntriesProvider; tests may set lists directly.
class LibraryEntriesModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The full location whose page is open (the router's).
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        KindRole,
        EntryIdRole,
        TitleRole,
        ArtworkSeedRole,
        ArtworkPathRole,
        ArtistIdsRole,
        CountRole,
        FolderLinkedRole,
        SelectedRole,
    };

    explicit LibraryEntriesModel(QObject* parent = nullptr);
    ~LibraryEntriesModel() override;

    void bind(LibraryEntriesEntry& entries);

    // Shows entries in place of the rows shown, by the diff above.
    void setEntries(const QList<LibraryEntry>& entries);

    QString location() const { return location_; }
    void setLocation(const QString& location);
    int count() const noexcept { return static_cast<int>(rows_.size()); }

    const LibraryEntry& entryAt(int row) const {
        return rows_[static_cast<std::size_t>(row)].entry;
    }
    // The selected rows, in order.
    QList<int> selectedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void locationChanged();
    void countChanged();

private:
    struct Row {
        LibraryEntry entry;
        QString key;
        QString path;  // relative path
        bool selected = false;
    };

    Row rowFor(const LibraryEntry& entry) const;
    // Rows are kept in a table by relative path, for the selection.
    void rebuildPathIndex();
    // Marks the rows open at location_, telling each row whose mark changes.
    void updateSelection();
    void removeRows(const std::vector<bool>& keep);
    void emitChanged(int first, int last, const QList<int>& roles);

    std::unique_ptr<QObject> listening_;
    std::vector<Row> rows_;
    QHash<QString, QList<int>> rowsByPath_;
    QList<int> selected_;
    QString location_;
    QString openPath_;  // the relative path location_ names
};

}  // namespace lumora::ui
