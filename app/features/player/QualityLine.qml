import QtQuick
import Lumora

// One line describing the playing file (FLAC | 44.1 kHz | 16 bit | 1021 kbps), its quality
// tag and at most one signal badge. alignment: Qt.AlignHCenter or Qt.AlignLeft.
Item {
    id: line
    objectName: "quality-line"

    property audioFormat format
    property int alignment: Qt.AlignHCenter

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    QualityInfoModel {
        id: model
        format: line.format
    }

    Row {
        id: row
        spacing: Theme.spacingS
        x: line.alignment === Qt.AlignHCenter ? Math.max(0, (line.width - width) / 2) : 0
        width: Math.min(implicitWidth, line.width)

        Text {
            objectName: "quality-parts"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            Math.max(0, line.width - tag.width - badge.width - 2 * row.spacing))
            text: model.lineText
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Rectangle {
            id: tag
            objectName: "quality-tag"
            anchors.verticalCenter: parent.verticalCenter
            visible: model.tag !== ""
            width: visible ? tagText.implicitWidth + 2 * Theme.spacingXs : 0
            height: Math.max(Theme.badgeHeight, tagText.implicitHeight + 2 * Theme.badgeOutlineWidth)
            radius: Theme.radiusBadge
            color: "transparent"
            border.width: Theme.badgeOutlineWidth
            border.color: model.tagHighlighted ? Theme.primary : Theme.textSecondary

            BadgeText {
                id: tagText
                anchors.centerIn: parent
                text: model.tag
                color: parent.border.color
                font: ControlStyles.qualityTag.font
            }
        }

        BarBadge {
            id: badge
            objectName: "quality-badge"
            anchors.verticalCenter: parent.verticalCenter
            visible: model.hasLineBadge
            width: visible ? implicitWidth : 0
            label: model.lineBadgeLabel
            toneColor: PlayerViewRules.toneColor(model.lineBadgeTone, Theme.primary,
                                                 Theme.textSecondary, Theme.error)
        }
    }
}
