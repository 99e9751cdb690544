import QtQuick
import Lumora

// The frame of a settings row, 16 px in from both sides; a tappable frame reports
// tapped() for a tap anywhere. Rows are at least 56 px high and grow with their content
// (see SettingsNavRow).
Item {
    id: frame

    property bool tappable: false
    default property alias content: holder.data

    signal tapped()

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.settingsRowHeight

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
