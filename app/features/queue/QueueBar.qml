pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The queue sheet's bar over its bottom edge: shuffle, repeat and clear queue, equally
// spaced, in primary while active. Its background is the opaque raised surface up to 70 %
// of its height, fading out above.
Item {
    id: bar

    required property QueueViewModel queue
    // The window's bottom safe area.
    property real safeBottom: 0

    objectName: "queue-bar"
    implicitHeight: Theme.queueBarPadding + actions.height + Math.max(Theme.queueBarMinBottom, safeBottom)

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.3; color: Theme.surfaceHighOpaque }
            GradientStop { position: 1; color: Theme.surfaceHighOpaque }
        }
    }

    // Swallows presses, so that the list under the bar does not take them.
    MouseArea {
        anchors.fill: parent
    }

    component BarAction: AppAbstractButton {
        id: action

        property string iconName
        property bool active: false
        readonly property color tint: active ? Theme.primary : Theme.textSecondary

        implicitHeight: Math.max(Theme.buttonHeight, implicitContentHeight)
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: text

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Item {}
        contentItem: Column {
            spacing: Theme.inlineGap

            MaterialIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: action.iconName
                size: Theme.iconSizeS
                color: action.tint
            }
            Text {
                width: Math.min(implicitWidth, action.width)
                anchors.horizontalCenter: parent.horizontalCenter
                text: action.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.queueCaptionSize
                font.weight: Font.DemiBold
                color: action.tint
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    Row {
        id: actions

        readonly property real actionWidth: width / 3

        x: Theme.spacingL
        y: Theme.queueBarPadding
        width: bar.width - 2 * Theme.spacingL
        height: shuffle.implicitHeight

        BarAction {
            id: shuffle

            objectName: "queue-bar-shuffle"
            width: actions.actionWidth
            iconName: "shuffle"
            active: bar.queue.shuffle
            text: qsTrId("player.queue.shuffle")
            onClicked: bar.queue.toggleShuffle()
        }
        BarAction {
            objectName: "queue-bar-repeat"
            width: actions.actionWidth
            iconName: bar.queue.repeatOne ? "repeat_one" : "repeat"
            active: bar.queue.repeatActive
            text: qsTrId("player.queue.repeat")
            onClicked: bar.queue.cycleRepeat()
        }
        BarAction {
            objectName: "queue-bar-clear"
            width: actions.actionWidth
            iconName: "clear_all"
            text: qsTrId("player.queue.clear")
            onClicked: bar.queue.clearUpcoming()
        }
    }
}
