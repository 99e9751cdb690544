import QtQuick
import QtQuick.Controls
import Lumora

// The cell that reorders its row: the drag-handle icon with the grab cursor, "Drag to
// reorder". On desktop the drag starts as soon as the pointer moves, with the text as
// a tooltip; elsewhere it starts after a long press. The enclosing list follows
// began/moved/ended, in window coordinates.
Item {
    id: handle

    // The row the handle reorders.
    property int index
    property bool longPressToDrag: false
    readonly property bool dragging: area.dragging

    signal began(real sceneY)
    signal moved(real sceneY)
    signal ended()

    objectName: "track-drag-handle"
    implicitWidth: Theme.touchTargetSize
    implicitHeight: Theme.touchTargetSize

    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("tracks.row.dragToReorder")

    MaterialIcon {
        anchors.centerIn: parent
        name: "drag_handle"
        size: Theme.iconSize
        color: Theme.textSecondary
    }

    MouseArea {
        id: area

        property bool dragging: false

        anchors.fill: parent
        // The list must not scroll while a row moves.
        preventStealing: true
        hoverEnabled: !handle.longPressToDrag
        cursorShape: dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor

        function sceneY(mouse: MouseEvent): real {
            return area.mapToItem(null, mouse.x, mouse.y).y
        }

        onPressAndHold: (mouse) => {
            if (handle.longPressToDrag && !dragging) {
                dragging = true
                handle.began(sceneY(mouse))
            }
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            if (!dragging && !handle.longPressToDrag) {
                dragging = true
                handle.began(sceneY(mouse))
            }
            if (dragging)
                handle.moved(sceneY(mouse))
        }
        onReleased: finish()
        onCanceled: finish()

        function finish() {
            if (!dragging)
                return
            dragging = false
            handle.ended()
        }
    }

    HoverTip {
        id: tip
        hovered: !handle.longPressToDrag && area.containsMouse
        pressed: area.pressed
        text: qsTrId("tracks.row.dragToReorder")
    }
    ToolTip.visible: tip.shown
    ToolTip.delay: Theme.tooltipDelay
    ToolTip.text: qsTrId("tracks.row.dragToReorder")
}
