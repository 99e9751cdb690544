import QtQuick
import Lumora

// The frame of a settings row, 16 px in from both sides; a tappable frame reports
// tapped() for a tap anywhere, and for Enter, keypad Enter, Space or assistive
// technology's press while it has the focus (it is a Tab stop, ringed). Rows are at least
// 56 px high and grow with their content (see SettingsNavRow). A frame that is not
// tappable is a group of what it shows for assistive technology.
AppAbstractButton {
    id: frame

    property bool tappable: false
    default property alias content: holder.data

    signal tapped()

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.settingsRowHeight
    padding: 0
    tabStop: tappable
    accessibleRole: tappable ? Accessible.Button : Accessible.Grouping
    pressClicks: false
    focusRingRadius: Theme.radiusSmall


    onActivated: if (frame.tappable) frame.tapped()

    Rectangle {
        anchors.fill: parent
        visible: frame.tappable && (hover.hovered || tap.pressed)
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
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
