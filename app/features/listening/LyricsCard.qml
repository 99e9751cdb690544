pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// A preview of the current lyrics: the header and three lines around the current one;
// a tap opens the lyrics screen. Nothing without lyrics.
Item {
    id: card
    objectName: "lyrics-card"

    readonly property LyricsCardModel model: lyricsModel

    implicitHeight: lyricsModel.shown ? 22 + body.height : 0
    visible: lyricsModel.shown

    LyricsCardModel {
        id: lyricsModel
    }
    LyricsButtonModel {
        id: opener
    }

    Rectangle {
        id: body
        y: 22
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(560, card.width - 2 * Theme.spacingL)
        height: lines.height
        color: Theme.surfaceHigh
        radius: Theme.radiusLarge
        clip: true

        TapHandler {
            onTapped: opener.open()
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
