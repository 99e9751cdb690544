import QtQuick
import Lumora

// Shows the application's notices (Notices) as a floating bar near the bottom of the
// window, above every screen; a new notice takes the place of the one shown.
Item {
    id: host
    objectName: "snack-bar-host"

    // The height of the bars along the window's bottom, which notices keep clear of.
    property real bottomInset: 0

    Rectangle {
        id: bar
        objectName: "snack-bar"

        readonly property bool hasAction: Notices.actionLabel !== ""

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.bottomInset + Theme.spacingL
        width: Math.min(host.width - 2 * Theme.spacingL, Theme.messageMaxWidth)
        height: Math.max(Theme.noticeMinHeight, message.implicitHeight + 2 * Theme.spacingM)
        radius: Theme.radiusMedium
        color: Theme.surfaceHighOpaque
        visible: opacity > 0
        opacity: Notices.shown ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reducedMotion ? 0 : 150
            }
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
