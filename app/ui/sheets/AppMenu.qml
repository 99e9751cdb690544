import QtQuick
import QtQuick.Controls
import Lumora

// A popup menu of the program, its entries AppMenuItems. For the keyboard its entries are
// one list: it opens at the checked or first one, Up and Down go round, Home and End go
// to the ends (see KeyboardFocus). Its body is opaque in the raised surface colour at any
// background transparency, so that the page never shows through it.
Menu {
    id: menu

    background: Rectangle {
        implicitWidth: Theme.choiceMenuWidth
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusSmall
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window
                     ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height
                     : false
        clip: true
        currentIndex: menu.currentIndex
        FocusGroup.list: true
        FocusGroup.wraps: true

        ScrollIndicator.vertical: ScrollIndicator {}
    }
}
