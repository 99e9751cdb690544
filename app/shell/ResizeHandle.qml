import QtQuick
import Lumora

// An 8 px strip between two columns; dragging it reports each horizontal movement. Its
// line shows while the pointer is over it or it is dragged.
Item {
    id: handle

    property string label

    signal dragged(real dx)
    signal dragEnded

    readonly property bool hovering: area.containsMouse
    readonly property bool dragging: area.pressed

    width: Theme.resizeHandleWidth

    Accessible.role: Accessible.Separator
    Accessible.name: label

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.resizeHandleLineWidth
        height: parent.height
        color: handle.hovering || handle.dragging ? Theme.primary : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: Theme.reducedMotion ? 0 : 120
            }
        }
    }

    MouseArea {
        id: area

        // Where the pointer was in the window: the strip itself moves while dragged.
        property real lastX: 0

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.SplitHCursor
        onPressed: mouse => lastX = mapToItem(null, mouse.x, 0).x
        onPositionChanged: mouse => {
            if (!pressed)
                return
            const x = mapToItem(null, mouse.x, 0).x
            handle.dragged(x - lastX)
            lastX = x
        }
        onReleased: handle.dragEnded()
        onCanceled: handle.dragEnded()
    }
}
