import QtQuick
import QtQuick.Controls
import Lumora

// A popup menu of the program, its rows AppMenuItems declared in it (or made by a Repeater
// in it). It opens at its x and y in its parent, by default the item it is declared in, or
// at a point of another item (openAt). A row's press runs it and closes the menu; Escape or
// a press outside closes it, and the focus goes back to what had it (KeyboardFocus).
// For the keyboard its rows are one list: opened by a key it puts the focus on the checked
// or first row, Up and Down go round, Home and End go to the ends; opened by the pointer it
// marks nothing until an arrow key. Its body is opaque in the raised surface colour at any
// background transparency, so that the page never shows through it; taller than the window
// it scrolls.
Popup {
    id: menu

    default property alias rows: column.data

    // Opens the menu at the point (px, py) of item.
    function openAt(item: Item, px: real, py: real) {
        const at = item.mapToItem(menu.parent, px, py)
        menu.x = at.x
        menu.y = at.y
        menu.open()
    }

    focus: true
    margins: 0
    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS
    leftPadding: 0
    rightPadding: 0
    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
    implicitHeight: contentHeight + topPadding + bottomPadding
    transformOrigin: Item.Top

    enter: Transition {
        NumberAnimation {
            property: "scale"; from: 0.9; to: 1.0
            easing.type: Easing.OutQuint; duration: Theme.fadeDuration
        }
        NumberAnimation {
            property: "opacity"; from: 0.0; to: 1.0
            easing.type: Easing.OutCubic; duration: Theme.fadeDuration
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "scale"; from: 1.0; to: 0.9
            easing.type: Easing.OutQuint; duration: Theme.fadeDuration
        }
        NumberAnimation {
            property: "opacity"; from: 1.0; to: 0.0
            easing.type: Easing.OutCubic; duration: Theme.fadeDuration
        }
    }

    background: Rectangle {
        implicitWidth: Theme.choiceMenuWidth
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusSmall
    }

    // The row that had the focus last would take it again as the menu opens, unmarked:
    // the focus starts on the body, and the keys put it on a row.
    onAboutToShow: body.focus = true

    // The only item in it: the menu takes its height. Its width is the background's, or
    // what the view sets; a long label ends in an ellipsis.
    Flickable {
        id: body
        anchors.fill: parent
        implicitWidth: 0
        implicitHeight: column.implicitHeight
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: column
            width: parent.width
            FocusGroup.list: true
            FocusGroup.wraps: true
        }
    }
}
