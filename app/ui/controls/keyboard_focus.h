#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

class QKeyEvent;
class QPointerEvent;
class QQuickWindow;

namespace lumora::ui {

class FocusGroupAttached;

// What the keyboard does with the focus in the window this item lies in, beyond Qt's own
// handling (one in the root view of a window):
// - Enter and numeric-pad Enter press a focused button as Space does (Qt's buttons take
//   Space alone on this platform), unless the button takes Enter itself. Either way the
//   key goes no further: a row around the button never sees it. In a dialog, Enter that
//   the focus leaves presses its default button (`defaultButton: true`).
// - Tab and Shift+Tab go through a view's rows in the rows' order, building a row that is
//   out of view when it is next (Qt follows the order the rows were made in, and ends at
//   the last one made), and enter a view at its first (last) row in view. A list
//   (FocusGroup.list) is one stop: its current entry, else its first in view; Tab goes on
//   from an entry's own controls out of the list.
// - The arrows, Home and End move among a list's entries (what has the focus may take
//   them first), scrolled into view.
// - A search field (FocusGroup.searchField) leads to its results: Down and Tab go to them,
//   Enter opens the first once they show, Up from the first comes back; Escape leaves a
//   text field with its text.
// - A popup that the keyboard opened puts the focus on the checked or first entry of its
//   first list, else its default button, else its first control; one the pointer opened
//   does so at the first arrow key. When it closes, the focus goes back to what had it
//   before (across a popup that opens as another closes, to what had it before the first).
// - What Tab or Shift+Tab focuses is scrolled into view in every Flickable around it.
// - A pointer press ends the keyboard's mark: the control that had it loses the focus,
//   and a text field pressed outside loses it too (Space is the player's again).
// - A control that Enter or Space pressed and that loses the focus to no other control
//   (its page moved it elsewhere) gets it back.
// - A page that an entry opened (told by pageShown), also in place of the page the entry
//   lay in, takes the focus: by the keyboard its first control (a list: its entry point),
//   by the pointer the page itself, which marks nothing. Back on the page the entry lay
//   in, the focus goes back to that entry, marked when Back came from the keys; for a row
//   of a popup (a menu's "Go to album"), to the control that opened the popup. A page
//   shown while the focus stays behind on one no longer shown takes the focus itself.
class KeyboardFocus : public QQuickItem {
    Q_OBJECT

public:
    explicit KeyboardFocus(QQuickItem* parent = nullptr);
    ~KeyboardFocus() override;

    // The shell's page shown now changed to page (a push, a pop, another branch).
    Q_INVOKABLE void pageShown(QQuickItem* page);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What had the focus before a popup took it, and how to give it back.
    struct Opener {
        QPointer<QQuickItem> item;
        Qt::FocusReason reason = Qt::OtherFocusReason;
        bool byKeyboard = false;
        // The control that opened it: the one the pointer pressed, or the focus a key came
        // to. A page that one of the popup's rows opens is this control's.
        QPointer<QQuickItem> entry;
    };

    // What the last press went to: the focus that Enter or Space pressed, or the control
    // under the pointer; none after any other key.
    struct Activation {
        QPointer<QQuickItem> item;
        bool byKeyboard = false;
        // Whether anything was pressed: the item may have gone since (its list rebuilt,
        // its page replaced), and is then found again by its list, row and name.
        bool pressed = false;
        QPointer<QQuickItem> list;
        int row = -1;
        QString name;
    };
    // A page an entry opened: the entry as it was activated, the page shown then, and the
    // page it opened.
    struct Origin {
        Activation entry;
        QPointer<QQuickItem> from;
        QPointer<QQuickItem> opened;
    };

    // What a press on item (none: on nothing that takes the focus) activates.
    static Activation activationOf(QQuickItem* item, bool byKeyboard);
    void watch(QQuickWindow* window);
    void pointerPressed(const QPointerEvent& event);
    void noteKey(const QKeyEvent& key);
    void settlePage();
    void returnTo(const Origin& origin, QQuickItem* page);
    void tryLanding();
    void cancelLanding();
    // Sends event through the window as Qt would; whether something took it.
    bool deliver(QKeyEvent& event);
    bool enterKey(QKeyEvent& event);
    bool tabKey(QKeyEvent& event);
    bool arrowKey(QKeyEvent& event);
    bool escapeKey(QKeyEvent& event);
    void focusByKey(QQuickItem* item, Qt::FocusReason reason);
    // What an activation of item stands for: item, or for one in a popup the control that
    // opened the popup (a menu's row goes with its menu).
    QQuickItem* activatedEntry(QQuickItem* item) const;
    void dropOpenRequest();
    static QQuickItem* defaultButton(QQuickItem* root);
    static void pressAsSpace(QQuickItem* button);

    void focusMoved();
    // Gives pressed, which lost the focus to no other control while page showed, the focus
    // back.
    void regainFocus(QQuickItem* pressed, QQuickItem* page);
    // Whether pressed, a control of the shown page, lost the focus to no other control of
    // it (now, the item that has it, if any) and nothing over the page.
    bool leftWithinPage(const QQuickItem* pressed, QQuickItem* now) const;
    void focusOpened(QQuickItem* popup);
    static QQuickItem* firstFocus(QQuickItem* popup);
    void popupClosed(QQuickItem* popup);
    void restoreOpener();

    class PointerWatch;
    QPointer<QQuickWindow> window_;
    PointerWatch* pointerWatch_ = nullptr;
    // The button an Enter press went to, until the release; whether it got Space.
    QPointer<QQuickItem> pressed_;
    bool holding_ = false;
    bool pressedAsSpace_ = false;
    bool redelivering_ = false;
    // Whether the last press came from the keyboard (not a pointer).
    bool keyboardInput_ = false;
    QPointer<QQuickItem> lastFocus_;
    // Whether the keyboard's mark was on it, read as it took the focus: by the time the
    // focus has moved on it has lost the mark.
    bool lastFocusMarked_ = false;
    // The popups open with the focus, by their items.
    QHash<QQuickItem*, Opener> popups_;
    // The opener of a popup that has just closed, until the focus goes back to it.
    Opener restore_;
    bool restorePending_ = false;
    // A search field waiting for its first result to open.
    QPointer<FocusGroupAttached> openRequest_;

    Activation activation_;
    QList<Origin> origins_;
    QPointer<QQuickItem> shownPage_;
    // The page last told, handled once the changes of one step have all been told.
    QPointer<QQuickItem> toldPage_;
    bool pageQueued_ = false;
    // A page the keyboard opened, until something in it takes the focus (it may still
    // be loading), a key or a press.
    QPointer<QQuickItem> landing_;
    QTimer* landingTimer_ = nullptr;
};

// Where Tab (forward) or Shift+Tab moves the focus from `from` in its window: Qt's next
// item, except into, through and out of lists, which go by their rows' order (see
// KeyboardFocus). Builds the rows it passes. Null when nothing takes the focus.
QQuickItem* nextKeyboardFocus(QQuickItem* from, bool forward);

// Scrolls every Flickable around item, innermost first, so that item shows (its top
// first when it does not fit).
void revealItem(QQuickItem* item);

}  // namespace lumora::ui
