import QtQuick
import QtQuick.Window
import Lumora

// The desktop player strip under the wide layout: what plays, the transport row above
// the seek bar, and the right-hand controls, sharing the free width 3 : 4 : 5 (the
// middle column no wider than the transport's maximum).
Rectangle {
    id: bar
    objectName: "player-bar"

    readonly property real windowWidth: Window.width > 0 ? Window.width : width
    readonly property int screenSize: Theme.screenSizeFor(windowWidth)
    readonly property real free: Math.max(0, width - 4 * Theme.spacingM)
    readonly property real part: free / 12

    implicitHeight: Theme.playerBarHeight
    color: Theme.background

    PlayerBarSummary {
        objectName: "player-bar-summary"
        x: Theme.spacingM
        width: 3 * bar.part
        height: bar.height
    }

    Item {
        objectName: "player-bar-middle"
        x: Theme.spacingM + 3 * bar.part + Theme.spacingM
        width: 4 * bar.part
        height: bar.height

        Column {
            width: Math.min(parent.width, Theme.transportMaxWidth)
            anchors.centerIn: parent
            spacing: Theme.spacingXxs

            TransportControls {
                anchors.horizontalCenter: parent.horizontalCenter
                iconSize: Theme.transportIconSize
            }

            PlayerSeekBar {
                width: parent.width
            }
        }
    }

    PlayerBarControls {
        objectName: "player-bar-controls"
        x: Theme.spacingM + 7 * bar.part + 2 * Theme.spacingM
        width: 5 * bar.part
        height: bar.height
        screenSize: bar.screenSize
        windowWidth: bar.windowWidth
    }
}
