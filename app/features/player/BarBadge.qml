import QtQuick
import Lumora

// The player bar's outlined signal badge: the label in upper case in the tone's colour.
Rectangle {
    id: badge

    property string label
    property color toneColor: Theme.textSecondary

    implicitWidth: text.implicitWidth + 2 * Theme.badgePadding
    // Tall enough for the marks above Vietnamese capitals ("CÙNG TẦN SỐ"), which the
    // text's padding takes in.
    implicitHeight: Math.max(Theme.badgeHeight, text.implicitHeight + 2 * Theme.badgeOutlineWidth)
    radius: Theme.radiusBadge
    color: "transparent"
    border.width: Theme.badgeOutlineWidth
    border.color: toneColor

    BadgeText {
        id: text
        objectName: "bar-badge-text"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 2 * Theme.badgePadding)
        text: badge.label
        color: badge.toneColor
        font: ControlStyles.barBadge.font
    }
}
