import QtQuick
import Lumora

// The player bar's outlined signal badge: the label in upper case in the tone's colour.
Rectangle {
    id: badge

    property string label
    property color toneColor: Theme.textSecondary

    implicitWidth: text.implicitWidth + 2 * Theme.badgePadding
    implicitHeight: Theme.badgeHeight
    radius: Theme.radiusBadge
    color: "transparent"
    border.width: Theme.badgeOutlineWidth
    border.color: toneColor

    Text {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 2 * Theme.badgePadding)
        text: badge.label
        color: badge.toneColor
        font: ControlStyles.barBadge.font
        lineHeight: 1.5
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
