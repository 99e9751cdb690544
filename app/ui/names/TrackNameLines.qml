import QtQuick
import QtQuick.Controls
import Lumora

// The two lines of a track: the title line and the artists line as the display settings
// show them, with an optional view before the title and a badge before the artists.
// With `scrolling`, a line that does not fit scrolls sideways under the pointer
// (MarqueeText); rows leave it off, so they lay out plain lines only.
Column {
    id: lines

    property string trackId
    // The stored title in the primary colour (the current track).
    property bool highlighted: false
    // A tooltip with every distinct name of the title (desktop pointers).
    property bool tooltip: false
    property bool scrolling: false
    property real gap: Theme.spacingXs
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
            visible: !lines.scrolling
            width: lines.width - leadingView.width
            text: lines.scrolling ? "" : lines.names.titleText
            textFormat: Text.StyledText
            font.family: Theme.listText.bodyMedium.font.family
            font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
            font.weight: Font.Normal
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Loader {
            id: titleMarquee
            active: lines.scrolling
            visible: active
            width: lines.width - leadingView.width
            sourceComponent: MarqueeText {
                objectName: "track-name-title-marquee"
                textFormat: Text.StyledText
                font.family: Theme.listText.bodyMedium.font.family
                font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
                font.weight: Font.Normal
                color: Theme.textPrimary
            }
            Binding {
                target: titleMarquee.item
                property: "text"
                value: lines.names.titleText
                when: titleMarquee.item !== null
            }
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
            visible: !lines.scrolling
            width: lines.width - badgeView.width
            text: lines.scrolling ? "" : lines.names.artistsText
            textFormat: Text.StyledText
            font.family: Theme.listText.bodySmall.font.family
            font.pixelSize: Theme.listText.bodySmall.font.pixelSize
            font.weight: Font.Normal
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Loader {
            id: artistsMarquee
            active: lines.scrolling
            visible: active
            width: lines.width - badgeView.width
            sourceComponent: MarqueeText {
                objectName: "track-name-artists-marquee"
                textFormat: Text.StyledText
                font.family: Theme.listText.bodySmall.font.family
                font.pixelSize: Theme.listText.bodySmall.font.pixelSize
                font.weight: Font.Normal
                color: Theme.textSecondary
            }
            Binding {
                target: artistsMarquee.item
                property: "text"
                value: lines.names.artistsText
                when: artistsMarquee.item !== null
            }
        }
    }

    HoverHandler {
        id: hover
        enabled: lines.tooltip
    }
    HoverTip {
        id: tip
        hovered: lines.tooltip && hover.hovered
        text: lines.names.tooltipText
    }
    ToolTip.visible: tip.shown
    ToolTip.delay: Theme.tooltipDelay
    ToolTip.text: lines.names.tooltipText
}
