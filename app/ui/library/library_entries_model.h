#pragma once

#include "ui/library/library_entries.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QQmlParserStatus>

#include <memory>
#include <optional>
#include <vector>

namespace lumora::ui {

class LibraryEntriesEntry;
class PlayerStateBridge;

// The library's entries as rows (QML: LibraryEntriesModel, the library pane's list),
// with the row of the page now open marked selected.
//
// A new list is diffed against the rows shown by entry: first the entries both lists
// share by identity, then the rest by key (where a key is held twice, identity decides
// which row is which). Rows that keep their relative order stay (and are told of changed
// fields), the rest leave and arrive in contiguous ranges; never a reset. The ranges are
// applied in one pass from the top, so a change costs time in proportion to the rows,
// however many ranges it has. A new location moves the selection by telling only the
// rows that gain or lose it. Created by QML, it follows the engine's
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
        PlayingRole,  // "playing": what plays was started from this entry
    };

    explicit LibraryEntriesModel(QObject* parent = nullptr);
    ~LibraryEntriesModel() override;

    void bind(LibraryEntriesEntry& entries);
    // Marks the row that what plays was started from; only the rows whose mark changes
    // are told.
    void bindPlayer(PlayerStateBridge& player);
    void setPlayingKey(const std::optional<QString>& key);

    // Shows entries in place of the rows shown, by the diff above.
    void setEntries(const QList<LibraryEntry>& entries);

    QString location() const { return location_; }
    void setLocation(const QString& location);
    int count() const noexcept {
        return static_cast<int>(built_.size() + rows_.size() - restFrom_);
    }

    const LibraryEntry& entryAt(int row) const { return *rowAt(row).entry; }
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
    // A row is its entry in the list shown (held_) and its mark; what it shows is read
    // from the entry when a view asks.
    struct Row {
        const LibraryEntry* entry = nullptr;
        bool selected = false;
    };

    // While a new list is applied the rows shown are built_ followed by rows_ from
    // restFrom_ on; otherwise built_ is empty and restFrom_ 0.
    const Row& rowAt(int row) const {
        const auto r = static_cast<std::size_t>(row);
        return r < built_.size() ? built_[r] : rows_[restFrom_ + r - built_.size()];
    }
    // Lists at least this long that the model alone held are freed on a worker thread.
    static constexpr qsizetype kFreeAside = 1000;

    // Shows held_ in place of the rows shown, by the diff above.
    void showHeld();
    Row rowFor(const LibraryEntry& entry) const;
    bool isOpen(const Row& row) const;
    // selected_ from the rows' marks.
    void collectSelected();
    // Marks the rows open at location_, telling each row whose mark changes.
    void updateSelection();
    void emitChanged(int first, int last, const QList<int>& roles);

    std::unique_ptr<QObject> listening_;
    QList<LibraryEntry> held_;  // the list shown; only read, so its entries stay put
    std::vector<Row> rows_;
    std::vector<Row> built_;
    std::size_t restFrom_ = 0;
    QList<int> selected_;
    QString location_;
    QString openPath_;  // the relative path location_ names
    QString openKey_;   // the key of the entries that can be open there
    std::optional<QString> playingKey_;
    std::unique_ptr<QObject> playerWatch_;
};

}  // namespace lumora::ui
