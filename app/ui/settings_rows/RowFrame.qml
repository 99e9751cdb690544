import QtQuick
import Lumora

// The frame of a settings row, 16 px in from both sides; a tappable frame reports
// tapped() for a tap anywhere, and for Enter or keypad Enter while it has the focus (it is
// in the Tab chain, with a focus ring; Space too, where the player leaves Space to it). Rows are at least 56 px high and grow with their content
// (see SettingsNavRow).
Item {
    id: frame

    property bool tappable: false
    default property alias content: holder.data

    signal tapped()

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.settingsRowHeight
    activeFocusOnTab: tappable

    Keys.onPressed: (event) => {
        if (!frame.tappable || !ControlRules.isActivationKey(event.key))
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            frame.tapped()
    }

    Rectangle {
        anchors.fill: parent
        visible: frame.tappable && (hover.hovered || tap.pressed)
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }

    // Only Tab gives the frame the focus: a click leaves it where it was.
    FocusRing {
        anchors.fill: parent
        shown: frame.activeFocus
        radius: Theme.radiusSmall
    }

    HoverHandler {
        id: hover
        enabled: frame.tappable
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: frame.tappable
        onClicked: frame.tapped()
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
    }
}
