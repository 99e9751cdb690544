import QtQuick
import Lumora

// Listening mode's side panel: tabs for the queue, the signal path and the devices over
// the view of the chosen one. It opens on the queue each time it is built. Floating over
// the stage it covers the stage's own buttons, so it brings a close button of its own,
// after the tabs as the right panel has it.
Rectangle {
    id: panel
    objectName: "listening-panel"

    // 0 queue, 1 signal path, 2 devices.
    property int tab: 0
    property bool closable: false

    signal close()

    color: Theme.surface
    radius: Theme.radiusMedium
    clip: true

    IconButton {
        id: closeButton
        objectName: "listening-panel-close"
        visible: panel.closable
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: header.verticalCenter
        iconName: "close"
        iconSize: Theme.iconSizeS
        tooltip: qsTrId("shell.panel.close")
        onClicked: panel.close()
    }

    Flickable {
        id: header
        anchors.left: parent.left
        anchors.right: panel.closable ? closeButton.left : parent.right
        anchors.leftMargin: Theme.spacingM
        anchors.rightMargin: panel.closable ? Theme.spacingXs : Theme.spacingM
        height: Theme.headerBarHeight
        contentWidth: tabs.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tabs
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacingXs

            PanelTab {
                objectName: ListeningRules.tabKey(0)
                text: qsTrId("player.queue")
                selected: panel.tab === 0
                onClicked: panel.tab = 0
            }
            PanelTab {
                objectName: ListeningRules.tabKey(1)
                text: qsTrId("player.listening.signalTab")
                selected: panel.tab === 1
                onClicked: panel.tab = 1
            }
            PanelTab {
                objectName: ListeningRules.tabKey(2)
                text: qsTrId("player.devices")
                selected: panel.tab === 2
                onClicked: panel.tab = 2
            }
        }
    }

    Loader {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        sourceComponent: panel.tab === 1 ? signalPath : panel.tab === 2 ? devices : queue
    }

    Component {
        id: queue
        QueuePanelView {}
    }
    Component {
        id: devices
        DevicesPanel {}
    }
    Component {
        id: signalPath

        Item {
            objectName: "listening-signal"

            Text {
                objectName: "listening-signal-empty"
                anchors.fill: parent
                anchors.margins: Theme.spacingL
                visible: !CurrentTrack.hasTrack
                text: qsTrId("player.nowPlaying.empty")
                font: Theme.text.bodyMedium.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Flickable {
                id: cardsView
                anchors.fill: parent
                visible: CurrentTrack.hasTrack
                contentHeight: cards.height + 2 * Theme.spacingM
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                PlayerCards {
                    id: cards
                    x: Theme.spacingM
                    y: Theme.spacingM
                    width: cardsView.width - 2 * Theme.spacingM
                    surface: PlayerCardsModel.ListeningMode
                }
            }
        }
    }
}
