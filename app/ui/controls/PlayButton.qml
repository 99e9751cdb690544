import QtQuick
import Lumora

// The round play/pause button: a circle of `diameter` filled with the primary colour
// (`accent`) or the primary text colour, the pause icon while `playing`, the play icon
// otherwise. Its label ("Play" / "Pause" unless given) is its tooltip and its name.
AppAbstractButton {
    id: button

    property bool playing: false
    property real diameter: Theme.playButtonSize
    property real iconSize: 0.55 * diameter
    property bool accent: true
    property string label
    readonly property string shownLabel: label !== "" ? label : qsTrId(ControlRules.playLabelId(playing))

    implicitWidth: diameter
    implicitHeight: diameter
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    hoverEnabled: true

    accessibleName: shownLabel

    tooltip: button.shownLabel

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: width / 2
        color: button.accent ? Theme.primary : Theme.textPrimary

        Behavior on color {
            ColorAnimation {
                duration: ControlStyles.colorDuration
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.hovered || button.pressed
            color: button.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
    }

    // Just outside the face, which may have the focus colour.
    FocusRing {
        anchors.fill: parent
        anchors.margins: -(Theme.focusBorderWidth + 1)
        radius: width / 2
        shown: button.visualFocus
    }

    contentItem: Item {
        MaterialIcon {
            objectName: "play-button-play"
            anchors.centerIn: parent
            name: "play_arrow"
            size: button.iconSize
            color: button.accent ? Theme.onPrimary : Theme.background
            opacity: button.playing ? 0 : 1

            Behavior on opacity {
                NumberAnimation {
                    duration: ControlStyles.iconFadeDuration
                }
            }
        }
        MaterialIcon {
            objectName: "play-button-pause"
            anchors.centerIn: parent
            name: "pause"
            size: button.iconSize
            color: button.accent ? Theme.onPrimary : Theme.background
            opacity: button.playing ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: ControlStyles.iconFadeDuration
                }
            }
        }
    }
}
