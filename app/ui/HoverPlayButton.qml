import QtQuick
import Lumora

// The play button that appears on a card or tile while the pointer is over it (`shown`):
// it fades in over 200 ms and, with `slides`, rises from 30 % of its height below its
// place. While hidden it takes no pointer events.
Item {
    id: hoverButton

    property real diameter: 40
    property bool shown: false
    property bool slides: true
    // Whether the button has been shown once (its parts are made then).
    property bool made: false

    signal played()

    implicitWidth: diameter
    implicitHeight: diameter
    enabled: shown
    opacity: shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: ControlStyles.hoverDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
        }
    }

    transform: Translate {
        y: hoverButton.shown || !hoverButton.slides ? 0 : 0.3 * hoverButton.diameter

        Behavior on y {
            NumberAnimation {
                duration: ControlStyles.hoverDuration
                easing.type: Easing.Bezier
                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
            }
        }
    }

    // The shadow and the button are made the first time the button shows (most cards of a
    // grid are never hovered) and kept from then on. A Loader cannot make a bound
    // component (Qt 6.4), so they reach the button through its id.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: hoverButton.shown || hoverButton.made
        onLoaded: hoverButton.made = true
        sourceComponent: Item {
            SoftShadow {
                objectName: "hover-play-shadow"
                anchors.fill: parent
                circle: true
                blurRadius: 14
                offsetY: 6
                strength: 0.35
            }

            PlayButton {
                objectName: "hover-play-button"
                anchors.fill: parent
                diameter: hoverButton.diameter
                playing: false
                accent: true
                onClicked: hoverButton.played()
            }
        }
    }
    // qmllint enable unqualified
}
