import QtQuick
import Lumora

// Shows the application's notices (Notices) as a floating bar near the bottom of the
// main column; a new notice takes the place of the one shown. The host stands above the
// pages and beneath the screens, sheets and dialogs opened over them: a notice never
// hides their controls nor takes their clicks. A sheet dims it with the page; a
// full-window screen hides it (one may be see-through), and it shows again, with its
// time, once the screen has gone.
Item {
    id: host
    objectName: "snack-bar-host"

    // A full-window screen stands open.
    readonly property bool hidden: Screens.depth > 0
    onHiddenChanged: Notices.setHidden(hidden)
    Component.onCompleted: Notices.setHidden(hidden)

    // The height of the bars along the window's bottom, which notices keep clear of.
    property real bottomInset: 0
    // What lies beside the main column (the sidebar, the docked right panel), which
    // notices keep clear of too.
    property real leftInset: 0
    property real rightInset: 0

    readonly property real columnWidth: Math.max(0, width - leftInset - rightInset)

    Rectangle {
        id: bar
        objectName: "snack-bar"

        readonly property bool hasAction: Notices.actionLabel !== ""
        // A notice with an action waits while the pointer is on it.
        readonly property bool pointerInside: hover.hovered && visible
        onPointerInsideChanged: Notices.setPointerInside(pointerInside)

        x: host.leftInset + (host.columnWidth - width) / 2
        y: host.height - host.bottomInset - Theme.spacingL - height
        width: Math.min(host.columnWidth - 2 * Theme.spacingL, Theme.messageMaxWidth)
        height: Math.max(Theme.noticeMinHeight, message.implicitHeight + 2 * Theme.spacingM)
        radius: Theme.radiusMedium
        color: Theme.surfaceHighOpaque
        visible: opacity > 0
        opacity: Notices.shown && !host.hidden ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reducedMotion ? 0 : 150
            }
        }

        HoverHandler {
            id: hover
        }

        Text {
            id: message
            objectName: "snack-bar-text"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingL
            anchors.right: bar.hasAction ? action.left : parent.right
            anchors.rightMargin: bar.hasAction ? Theme.spacingS : Theme.spacingL
            anchors.verticalCenter: parent.verticalCenter
            text: Notices.text
            font: ShellStyles.noticeText.font
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        TextButton {
            id: action
            objectName: "snack-bar-action"
            visible: bar.hasAction
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            text: Notices.actionLabel
            onClicked: Notices.triggerAction()
        }
    }
}
