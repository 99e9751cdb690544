import QtQuick
import Lumora

// A card of `size` (its width and the artwork's side): the artwork with 6 px corners
// (round with `circle`), 6 px, the title and the subtitle (centred on a round card).
// A tap, Enter or Space report opened(); a `playable` card shows a play button while the
// pointer is over it, which reports played(). Its height is ControlRules.mediaCardHeight.
KeyboardActivatable {
    id: card

    property string artworkSeed
    property string artworkPath
    property bool circle: false
    property real size: Theme.cardSize
    property string title
    property string subtitle
    // Items in place of the plain title and subtitle.
    property alias titleContent: titleHolder.data
    property alias subtitleContent: subtitleHolder.data
    property bool playable: false
    property string accessibleLabel

    signal opened()
    signal played()

    implicitWidth: size
    implicitHeight: ControlRules.mediaCardHeight(size, Theme.textScale)
    borderRadius: Theme.radiusCard

    accessibleName: accessibleLabel !== "" ? accessibleLabel : title

    onActivated: card.opened()

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: card.opened()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -Theme.spacingXs
        radius: Theme.radiusCard
        visible: hover.hovered || tap.pressed
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }

    Artwork {
        objectName: "media-card-artwork"
        width: card.size
        height: card.size
        seed: card.artworkSeed
        path: card.artworkPath
        radius: Theme.radiusCard
        circle: card.circle
    }

    HoverPlayButton {
        objectName: "media-card-play"
        visible: card.playable
        x: card.size - width - Theme.spacingS
        y: card.size - height - Theme.spacingS
        diameter: Theme.hoverPlayButtonSize
        shown: hover.hovered && card.playable
        onPlayed: card.played()
    }

    // The title and the subtitle, 6 px under the artwork, placed by hand: a card is
    // made for every cell that scrolls into a grid, and positioners cost more.
    Item {
        id: titleHolder
        y: card.size + Theme.cardCaptionGap
        width: card.size
        height: childrenRect.height
        visible: children.length > 0
    }
    Text {
        id: titleText
        y: card.size + Theme.cardCaptionGap
        width: card.size
        visible: !titleHolder.visible
        text: card.title
        textFormat: Text.PlainText
        font: ControlStyles.mediaCardTitle.font
        color: Theme.textPrimary
        horizontalAlignment: card.circle ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.ignored: true
    }
    Item {
        id: subtitleHolder
        y: card.size + Theme.cardCaptionGap
           + (titleHolder.visible ? titleHolder.height : titleText.height)
        width: card.size
        height: childrenRect.height
        visible: children.length > 0
    }
    Text {
        y: subtitleHolder.y
        width: card.size
        visible: !subtitleHolder.visible
        text: card.subtitle
        textFormat: Text.PlainText
        font: ControlStyles.mediaCardSubtitle.font
        color: Theme.textSecondary
        horizontalAlignment: card.circle ? Text.AlignHCenter : Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
