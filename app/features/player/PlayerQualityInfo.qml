import QtQuick
import Lumora

// The player bar's compact quality: the format's short label and the last signal badge,
// then an 8 px gap.
Row {
    id: info
    objectName: "player-quality-info"

    property audioFormat format

    spacing: Theme.inlineGap
    rightPadding: Theme.spacingS

    QualityInfoModel {
        id: model
        format: info.format
    }

    Text {
        objectName: "player-bar-quality"
        anchors.verticalCenter: parent.verticalCenter
        text: model.shortLabel
        color: PlayerViewRules.qualityLabelColor(Theme.primary, Theme.textPrimary)
        font: ControlStyles.qualityLabel.font
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }

    BarBadge {
        objectName: "player-bar-badge"
        anchors.verticalCenter: parent.verticalCenter
        visible: model.hasBarBadge
        label: model.barBadgeLabel
        toneColor: PlayerViewRules.toneColor(model.barBadgeTone, Theme.primary,
                                             Theme.textSecondary, Theme.error)
    }
}
