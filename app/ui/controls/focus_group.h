#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace lumora::ui {

class FocusGroupAttached;

// What the keyboard does in lists, grids and the rows of sheets (QML: the attached
// FocusGroup; KeyboardFocus acts on it):
//   ListView { FocusGroup.list: true … }        one Tab stop, arrows inside
//   Column { FocusGroup.list: true; FocusGroup.wraps: true; Repeater { ActionRow {} } }
//   SongsSortBar { FocusGroup.entry: false }     a cell whose controls keep their own stops
//   TextInput { id: searchInput; FocusGroup.searchField: true }
//   ListView { FocusGroup.list: true; FocusGroup.field: searchInput; FocusGroup.ready: … }
// A list's cells are its rows (a ListView's or GridView's delegates) or, for any other
// container, the items it holds. Its entries are the cells that take the focus, less those
// marked `entry: false`, which stand before the entries.
class FocusGroup : public QObject {
    Q_OBJECT
    QML_ATTACHED(lumora::ui::FocusGroupAttached)

public:
    using QObject::QObject;

    static FocusGroupAttached* qmlAttachedProperties(QObject* object);
    // The attached object QML made for item; none when it made none.
    static FocusGroupAttached* of(const QObject* item);
    // The attached object of item, made when it has none yet.
    static FocusGroupAttached* ensure(QObject* item);
};

class FocusGroupAttached final : public QObject {
    Q_OBJECT
    // On a container: its entries take one Tab stop, the arrows move among them.
    Q_PROPERTY(bool list READ list WRITE setList NOTIFY listChanged FINAL)
    // On a list: the arrows go round from one end to the other.
    Q_PROPERTY(bool wraps READ wraps WRITE setWraps NOTIFY wrapsChanged FINAL)
    // On a cell: false keeps it out of its list's entries.
    Q_PROPERTY(bool entry READ entry WRITE setEntry NOTIFY entryChanged FINAL)
    // On a list: the text field whose results it shows. Down and Tab in the field go to
    // its first entry, Enter there opens it once the list is ready, and Up from the
    // first entry goes back to the field.
    Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged FINAL)
    // On a list with a field: whether it shows the results of the field's text.
    Q_PROPERTY(bool ready READ ready WRITE setReady NOTIFY readyChanged FINAL)
    // On a text field: a search field, whose Enter opens the first of its results once a
    // list shows them (as the field's text changes, the lists showing it may come later).
    Q_PROPERTY(
        bool searchField READ searchField WRITE setSearchField NOTIFY searchFieldChanged FINAL)

public:
    explicit FocusGroupAttached(QObject* attachee);
    ~FocusGroupAttached() override;

    QQuickItem* item() const noexcept { return item_; }

    bool list() const noexcept { return list_; }
    void setList(bool list);
    bool wraps() const noexcept { return wraps_; }
    void setWraps(bool wraps);
    bool entry() const noexcept { return entry_; }
    void setEntry(bool entry);
    QQuickItem* field() const noexcept { return field_; }
    void setField(QQuickItem* field);
    bool ready() const noexcept { return ready_; }
    void setReady(bool ready);
    bool searchField() const noexcept { return searchField_; }
    void setSearchField(bool searchField);

    // A list's entry that had the focus last: its cell, and for a view its row.
    void setCurrent(QQuickItem* cell, int row);
    QQuickItem* currentCell() const noexcept { return currentCell_; }
    int currentRow() const noexcept { return currentRow_; }

    // On a field: the list that shows its results (alive and shown), if any.
    QQuickItem* results() const;
    // On a field: opens the first entry of its results as a click would, now or once
    // they are ready; a later key in the window drops the wish (KeyboardFocus).
    void openFirstResult();
    void dropOpenRequest() noexcept { openRequested_ = false; }
    bool openRequested() const noexcept { return openRequested_; }

signals:
    void listChanged();
    void wrapsChanged();
    void entryChanged();
    void fieldChanged();
    void readyChanged();
    void searchFieldChanged();

private:
    void linkResults(QQuickItem* results);
    void unlinkResults(QQuickItem* results);
    void tryOpen();

    QQuickItem* item_ = nullptr;
    bool list_ = false;
    bool wraps_ = false;
    bool entry_ = true;
    bool ready_ = true;
    bool searchField_ = false;
    QPointer<QQuickItem> field_;
    QPointer<QQuickItem> currentCell_;
    int currentRow_ = -1;
    // On a field: the lists that show its results.
    QList<QPointer<QQuickItem>> results_;
    bool openRequested_ = false;
};

// The lists and cells as the keyboard sees them.
namespace focus {

// Whether item is a ListView or a GridView.
bool isItemView(const QQuickItem* item);
// Whether item is a container marked as a list.
bool isList(const QQuickItem* item);
bool takesTabFocus(const QQuickItem* item);
// The first (forward) or last item within root, root included, that Tab gives the focus,
// in Qt's focus order; none when root is hidden or disabled.
QQuickItem* firstTabItem(QQuickItem* root, bool forward);
bool isWithin(const QQuickItem* item, const QQuickItem* ancestor);
// The nearest ListView, GridView or list around item, with the cell that holds item (a
// row of a view: a child of its content item); none when item lies in none.
QQuickItem* enclosingContainer(const QQuickItem* item, QQuickItem** cell);
// The innermost list around item whose entry holds item, with that cell.
QQuickItem* enclosingList(const QQuickItem* item, QQuickItem** cell);
// Whether cell, a cell of its list, is one of its entries (it takes the focus).
bool isEntry(QQuickItem* cell);
// The popup (its item) that item lies in; none outside popups.
QQuickItem* enclosingPopup(const QQuickItem* item);

// A view's parts and rows.
// A part of a view by its property's name: "contentItem", "headerItem", "footerItem".
QQuickItem* viewPart(const QQuickItem* view, const char* name);
// The row at a point of the view's content; -1 for none.
int indexAt(QQuickItem* view, qreal x, qreal y);
int rowCount(const QQuickItem* view);
int rowOf(QQuickItem* view, const QQuickItem* cell);
// The row at index if the view has made it; none otherwise. Scrolls nothing.
QQuickItem* madeRow(const QQuickItem* view, int index);
// The row at index, scrolled into view (and so made) first.
QQuickItem* bringRow(QQuickItem* view, int index);

// Where the focus lands in list: its selected or checked entry (the page open, the chip
// chosen, the track playing; in a view among the rows it has made), else the one that had
// the focus last, else its first one (in a view: in view).
QQuickItem* entryPoint(QQuickItem* list);
// The first entry of list, or its checked one when it has one (among a view's first 64
// rows).
QQuickItem* checkedOrFirstEntry(QQuickItem* list);
// The focus item of list's first (forward) or last entry.
QQuickItem* endEntry(QQuickItem* list, bool first);

// Where an arrow key, Home or End moves the focus from cell in list: the focus item of
// the entry it reaches; none at an end. `along` tells whether the key moves in this list
// at all (Left and Right do not in a vertical list).
struct ArrowMove {
    bool along = false;
    QQuickItem* target = nullptr;
};
ArrowMove arrowMove(QQuickItem* list, QQuickItem* cell, int key);

// Whether item lies in an entry of a list: such a row takes Space itself.
bool liesInEntry(const QQuickItem* item);

// Does to item what a click does, through its accessibility press action.
void press(QQuickItem* item);

}  // namespace focus

}  // namespace lumora::ui
