import QtQuick
import QtQuick.Controls
import Lumora

// A modal sheet that rises from the bottom of the window over a 45 % black barrier: at
// most 80 % of the window high, as wide as the window up to its maximum width, rounded at the top,
// with the drag handle. What it holds scrolls when it does not fit. Tapping outside,
// Escape or Back dismiss it; `closed` follows the end of the closing transition.
// Two options: a sheet whose content draws its own grab handle goes without this one
// (showHandle), and a resizable sheet takes heightFraction of the window (80 % at first)
// whatever its content, its top strip dragged between 40 % and 95 %; its content then
// fills fillHeight.
Popup {
    id: sheet

    // The column the sheet holds; it sets its own height.
    default property alias content: column.data
    readonly property real sheetWidth: column.width
    // The height a resizable sheet's content fills.
    readonly property real fillHeight: scroller.height
    property bool showHandle: true
    property bool resizable: false
    property real heightFraction: 0.8
    property real minHeightFraction: 0.4
    property real maxHeightFraction: 0.95
    // How tall the strip at the top that resizes the sheet is.
    property real resizeStripHeight: Theme.dragHandleHeight + 2 * Theme.dragHandleMargin

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: 0

    width: parent ? Math.min(parent.width, Theme.sheetMaxWidth) : 0
    height: !parent ? 0
            : sheet.resizable ? parent.height * sheet.heightFraction
            : Math.min(parent.height * 0.8, body.implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0

    Overlay.modal: Rectangle {
        color: Theme.barrier
    }

    background: Rectangle {
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusSheet
        // Square at the bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.radiusSheet
            color: parent.color
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "y"
            from: sheet.parent ? sheet.parent.height : 0
            duration: Theme.reducedMotion ? 0 : 220
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: sheet.parent ? sheet.parent.height : 0
            duration: Theme.reducedMotion ? 0 : 160
            easing.type: Easing.InCubic
        }
    }

    Item {
        id: body

        anchors.fill: parent

        implicitHeight: handle.height + Math.max(0, column.implicitHeight) + Theme.spacingS

        Rectangle {
            id: handle
            objectName: "sheet-drag-handle"
            visible: sheet.showHandle
            y: Theme.dragHandleMargin
            height: sheet.showHandle ? Theme.dragHandleHeight + 2 * Theme.dragHandleMargin : 0
            width: Theme.dragHandleWidth
            anchors.horizontalCenter: parent.horizontalCenter
            color: "transparent"

            Rectangle {
                width: Theme.dragHandleWidth
                height: Theme.dragHandleHeight
                radius: height / 2
                color: Theme.dragHandle
            }
        }

        Flickable {
            id: scroller
            objectName: "sheet-scroller"
            anchors.top: handle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height

            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: scroller.width
            }
        }

        // Dragging the top strip resizes a resizable sheet.
        Item {
            objectName: "sheet-resize-strip"
            visible: sheet.resizable
            anchors.left: parent.left
            anchors.right: parent.right
            height: sheet.resizeStripHeight

            // A MouseArea grabs at the press, so nothing below the sheet's content can take
            // the drag over; distances are in scene coordinates because the strip rises
            // with the sheet it resizes.
            MouseArea {
                id: resize
                anchors.fill: parent
                preventStealing: true
                cursorShape: Qt.SizeVerCursor
                property real startY: 0
                property real startFraction: sheet.heightFraction
                onPressed: mouse => {
                    resize.startY = resize.mapToItem(null, mouse.x, mouse.y).y
                    resize.startFraction = sheet.heightFraction
                }
                onPositionChanged: mouse => {
                    if (!resize.pressed || !sheet.parent || sheet.parent.height <= 0)
                        return
                    const moved = resize.mapToItem(null, mouse.x, mouse.y).y - resize.startY
                    const wanted = resize.startFraction - moved / sheet.parent.height
                    sheet.heightFraction = Math.max(sheet.minHeightFraction,
                                                    Math.min(sheet.maxHeightFraction, wanted))
                }
            }
        }
    }
}
