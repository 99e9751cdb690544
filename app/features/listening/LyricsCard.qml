pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// A preview of the current lyrics: the header and three lines around the current one;
// a click, or Enter or Space once Tab has focused it, opens the lyrics screen. Nothing
// without lyrics. Framed (the full player), it stands 22 px below what comes before, at
// most 560 px wide with 16 px at the sides; unframed (a card among the now-playing
// panel's cards) it takes the width it is given.
Item {
    id: card
    objectName: "lyrics-card"

    readonly property LyricsCardModel model: lyricsModel
    property bool framed: true

    readonly property real topGap: card.framed ? 22 : 0

    implicitHeight: lyricsModel.shown ? card.topGap + body.height : 0
    visible: lyricsModel.shown

    LyricsCardModel {
        id: lyricsModel
    }
    LyricsButtonModel {
        id: opener
    }

    // A button, so that a Tab-focused card takes Space (a clicked one leaves it to
    // play/pause); any click opens the screen, also one held long.
    AppAbstractButton {
        id: body
        objectName: "lyrics-card-body"
        y: card.topGap
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.framed ? Math.min(560, card.width - 2 * Theme.spacingL) : card.width
        height: lines.height
        padding: 0
        clip: true
        // The ring follows the card's large corners.
        sharedFocusRing: false

        accessibleName: qsTrId("player.nowPlaying.lyrics")

        onClicked: opener.open(body)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            color: Theme.surfaceHigh
            radius: Theme.radiusLarge
        }

        FocusRing {
            anchors.fill: parent
            radius: Theme.radiusLarge
            shown: body.visualFocus
        }

        Column {
            id: lines
            width: body.width
            leftPadding: Theme.spacingL
            rightPadding: Theme.spacingL
            topPadding: 14
            bottomPadding: Theme.spacingL
            spacing: Theme.spacingS

            Row {
                width: lines.width - lines.leftPadding - lines.rightPadding
                spacing: Theme.spacingXs

                Text {
                    width: parent.width - openText.width - chevron.width - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("player.nowPlaying.lyrics")
                    font.family: Theme.text.titleMedium.font.family
                    font.pixelSize: Theme.text.titleMedium.font.pixelSize * Theme.listTextScaler
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    id: openText
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("player.nowPlaying.lyricsOpen")
                    font.family: Theme.text.labelSmall.font.family
                    font.pixelSize: 12.5 * Theme.listTextScaler
                    font.weight: Font.DemiBold
                    color: Theme.textSecondary
                }
                MaterialIcon {
                    id: chevron
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 18
                    color: Theme.textSecondary
                }
            }

            Repeater {
                model: lyricsModel.lines

                LyricsCardLine {
                    required property var modelData

                    objectName: "lyrics-card-line-" + modelData.index
                    width: lines.width - lines.leftPadding - lines.rightPadding
                    text: modelData.text
                    translation: modelData.translation
                    current: modelData.current
                    alpha: modelData.alpha
                }
            }
        }
    }
}
