import QtQuick
import Lumora

// The play button that appears on a card or tile while the pointer is over it (`shown`):
// it fades in over 200 ms and, with `slides`, rises from 30 % of its height below its
// place. While hidden it takes no pointer events. It is made the first time it shows
// and kept: a grid makes many cards, and the pointer is over one of them.
// The made part reaches the button by its id: a bound component cannot be made by its
// Loader (Qt 6.4), so the file stays unbound, and the lint's unqualified check is off
// around those lines only.
Item {
    id: hoverButton

    property real diameter: Theme.hoverPlayButtonSize
    property bool shown: false
    property bool slides: true

    signal played()

    implicitWidth: diameter
    implicitHeight: diameter
    enabled: shown

    onShownChanged: if (shown) face.active = true
    Component.onCompleted: if (shown) face.active = true

    Loader {
        id: face

        anchors.fill: parent
        active: false
        sourceComponent: faceComponent
        // Made hidden, then shown: the first showing fades in like the others.
        onLoaded: item.revealed = Qt.binding(() => hoverButton.shown)
    }

    Component {
        id: faceComponent

        Item {
            id: faceItem

            property bool revealed: false

            opacity: revealed ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: ControlStyles.hoverDuration
                    easing.type: Easing.Bezier
                    easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                }
            }

            transform: Translate {
                // qmllint disable unqualified
                y: faceItem.revealed || !hoverButton.slides ? 0 : 0.3 * hoverButton.diameter
                // qmllint enable unqualified

                Behavior on y {
                    NumberAnimation {
                        duration: ControlStyles.hoverDuration
                        easing.type: Easing.Bezier
                        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
                    }
                }
            }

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
                // qmllint disable unqualified
                diameter: hoverButton.diameter
                // qmllint enable unqualified
                playing: false
                accent: true
                // qmllint disable unqualified
                onClicked: hoverButton.played()
                // qmllint enable unqualified
            }
        }
    }
}
