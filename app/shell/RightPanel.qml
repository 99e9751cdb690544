import QtQuick
import Lumora

// The right-hand panel: tabs for what plays, the queue and the output devices, a close
// button, and the view of the mode below them.
Rectangle {
    id: panel
    objectName: "right-panel"

    // "nowPlaying", "queue" or "devices".
    property string mode: "nowPlaying"
    // Whether the panel is open. Only a closed panel lets its view go: a full-window
    // screen that hides the whole shell for a while (the lyrics) leaves it, its scroll
    // and its focus as they were.
    property bool open: true

    signal close

    color: Theme.surface
    radius: Theme.radiusMedium
    clip: true

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.headerBarHeight

        Flickable {
            id: tabStrip
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingM
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            height: tabs.height
            contentWidth: tabs.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: tabs

                // The labels at their full size, measured apart from the tabs (whose
                // widths follow from these).
                readonly property real labelsWidth: Math.ceil(nowPlayingLabel.advanceWidth)
                    + Math.ceil(queueLabel.advanceWidth) + Math.ceil(devicesLabel.advanceWidth) + 3
                readonly property real room: tabStrip.width - 2 * spacing
                // The tabs' sides narrow (down to the compact padding) and then their
                // labels' font, before the row would have to scroll, so that each tab's
                // label shows whole.
                readonly property real sidePadding: Math.max(Theme.compactPadding, Math.min(
                    Theme.panelTabPadding, (room - labelsWidth) / 6))
                readonly property real labelScale: labelsWidth > 0
                    ? Math.min(1, (room - 6 * Theme.compactPadding) / labelsWidth) : 1

                spacing: Theme.spacingXs

                PanelTab {
                    id: nowPlayingTab
                    objectName: "panel-tab-nowPlaying"
                    sidePadding: tabs.sidePadding
                    labelScale: tabs.labelScale
                    text: qsTrId("shell.panel.nowPlaying")
                    selected: panel.mode === "nowPlaying"
                    onClicked: RightPanelControl.setMode("nowPlaying")
                }
                PanelTab {
                    id: queueTab
                    objectName: "panel-tab-queue"
                    sidePadding: tabs.sidePadding
                    labelScale: tabs.labelScale
                    text: qsTrId("shell.panel.queue")
                    selected: panel.mode === "queue"
                    onClicked: RightPanelControl.setMode("queue")
                }
                PanelTab {
                    id: devicesTab
                    objectName: "panel-tab-devices"
                    sidePadding: tabs.sidePadding
                    labelScale: tabs.labelScale
                    text: qsTrId("shell.panel.devices")
                    selected: panel.mode === "devices"
                    onClicked: RightPanelControl.setMode("devices")
                }
            }
        }

        TextMetrics {
            id: nowPlayingLabel
            font: ShellStyles.panelTab.font
            text: qsTrId("shell.panel.nowPlaying")
        }
        TextMetrics {
            id: queueLabel
            font: ShellStyles.panelTab.font
            text: qsTrId("shell.panel.queue")
        }
        TextMetrics {
            id: devicesLabel
            font: ShellStyles.panelTab.font
            text: qsTrId("shell.panel.devices")
        }

        IconButton {
            id: closeButton
            objectName: "right-panel-close"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            iconName: "close"
            iconSize: Theme.iconSizeS
            tooltip: qsTrId("shell.panel.close")
            onClicked: panel.close()
        }
    }

    Loader {
        // A closed panel keeps no view of its mode.
        active: panel.open
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        sourceComponent: panel.mode === "queue" ? queue
                       : panel.mode === "devices" ? devices : nowPlaying
    }

    Component {
        id: nowPlaying
        NowPlayingPanel {}
    }
    Component {
        id: queue
        QueuePanelView {}
    }
    Component {
        id: devices
        DevicesPanel {}
    }
}
