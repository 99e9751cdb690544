import QtQuick
import Lumora

// The stage card of listening mode, back to front: the tinted background, the content,
// the exit pill at the top start, the round buttons (lyrics, the floating panel in
// narrow windows, full screen) at the top end and, in narrow windows, the side panel
// floating over the end edge, closed at first.
Rectangle {
    id: stage
    objectName: "listening-stage"

    property bool wide: true
    property bool overlayOpen: false

    color: Theme.surface
    radius: Theme.radiusMedium
    clip: true

    ListeningBackground {
        anchors.fill: parent
    }

    ListeningContent {
        anchors.fill: parent
    }

    ListeningExitPill {
        x: ListeningRules.edgeInset
        y: ListeningRules.edgeInset
    }

    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: ListeningRules.edgeInset
        spacing: Theme.spacingS

        // Opens the lyrics screen above listening mode; dimmed while the track has none.
        ListeningRoundButton {
            id: lyricsButton
            objectName: "listening-lyrics-button"
            iconName: "lyrics"
            text: qsTrId("lyrics.button")
            opacity: lyrics.hasLyrics ? 1 : 0.4
            onClicked: lyrics.open(lyricsButton)

            LyricsButtonModel {
                id: lyrics
            }
        }
        ListeningRoundButton {
            objectName: "listening-queue-button"
            visible: !stage.wide
            iconName: "queue_music"
            text: qsTrId("player.queue")
            onClicked: stage.overlayOpen = !stage.overlayOpen
        }
        ListeningRoundButton {
            objectName: "listening-fullscreen-button"
            iconName: ListeningMode.fullscreen ? "fullscreen_exit" : "fullscreen"
            text: qsTrId(ListeningMode.fullscreen ? "player.listening.exitFullscreen"
                                                  : "player.listening.fullscreen")
            onClicked: ListeningMode.toggleFullscreen()
        }
    }

    Loader {
        active: !stage.wide
        anchors.fill: parent
        // The component is unbound (Qt 6.4's Loader takes no bound one), so it reaches the
        // stage by its id.
        // qmllint disable unqualified
        sourceComponent: Component {
            Item {
                Item {
                    objectName: "listening-overlay"

                    readonly property bool open: stage.overlayOpen
                    // 0 closed, 1 open; only opening and closing slide, not resizing.
                    property real openness: open ? 1 : 0

                    x: ListeningRules.overlayX(stage.width, false)
                       + (ListeningRules.overlayX(stage.width, true)
                          - ListeningRules.overlayX(stage.width, false)) * openness
                    y: ListeningRules.overlayInset
                    width: ListeningRules.panelWidth
                    height: stage.height - 2 * ListeningRules.overlayInset
                    Behavior on openness {
                        enabled: !Theme.reducedMotion
                        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
                    }

                    SoftShadow {
                        anchors.fill: parent
                        radius: Theme.radiusMedium
                        blurRadius: 24
                        strength: 0.6
                    }

                    // The panel is a card over the stage: the stage's buttons under it
                    // take neither the pointer nor its clicks.
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.AllButtons
                    }

                    ListeningPanel {
                        anchors.fill: parent
                        closable: true
                        onClose: stage.overlayOpen = false
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
