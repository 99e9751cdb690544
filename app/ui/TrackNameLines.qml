import QtQuick
import QtQuick.Controls
import Lumora

// The two lines of a track: the title line and the artists line as the display settings
// show them, with an optional view before the title and a badge before the artists.
Column {
    id: lines

    property string trackId
    // The stored title in the primary colour (the current track).
    property bool highlighted: false
    // A tooltip with every distinct name of the title (desktop pointers).
    property bool tooltip: false
    property real gap: 4
    property Component leading: null
    property Component badge: null

    spacing: gap

    readonly property TrackNameLinesModel names: TrackNameLinesModel {
        trackId: lines.trackId
        highlighted: lines.highlighted
    }

    Row {
        width: lines.width
        spacing: 0

        Loader {
            id: leadingView
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: lines.leading
            active: lines.leading !== null
        }
        Text {
            objectName: "track-name-title"
            width: lines.width - leadingView.width
            text: lines.names.titleText
            textFormat: Text.StyledText
            font.family: Theme.listText.bodyMedium.font.family
            font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
            font.weight: Font.Normal
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Row {
        width: lines.width
        spacing: 0

        Loader {
            id: badgeView
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: lines.badge
            active: lines.badge !== null
        }
        Text {
            objectName: "track-name-artists"
            width: lines.width - badgeView.width
            text: lines.names.artistsText
            textFormat: Text.StyledText
            font.family: Theme.listText.bodySmall.font.family
            font.pixelSize: Theme.listText.bodySmall.font.pixelSize
            font.weight: Font.Normal
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    HoverHandler {
        id: hover
        enabled: lines.tooltip
    }
    ToolTip.visible: lines.tooltip && hover.hovered && lines.names.tooltipText !== ""
    ToolTip.delay: 600
    ToolTip.text: lines.names.tooltipText
}
