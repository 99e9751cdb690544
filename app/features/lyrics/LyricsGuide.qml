import QtQuick
import Lumora

// The centre guide of the lyrics list while it does not follow the sung line: a rule
// across the middle with a pill that plays from the line under it, and a button that
// goes back to the sung line.
Item {
    id: guide

    required property LyricsListModel listModel

    Row {
        id: centre
        x: Theme.spacingL
        width: guide.width - 2 * Theme.spacingL
        y: Math.round((guide.height - height) / 2)
        spacing: Theme.spacingS

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: centre.width - pill.width - centre.spacing
            height: 1
            color: Theme.textPrimary
            opacity: 0.25
        }

        AppAbstractButton {
            id: pill
            objectName: "lyrics-guide-play"
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: Theme.lyricsGuidePillHeight
            leftPadding: Theme.spacingS
            rightPadding: Theme.spacingS
            focusPolicy: Qt.TabFocus
            sharedFocusRing: false
            accessibleName: qsTrId("player.lyrics.playFromHere")
            onClicked: guide.listModel.playFromCenter()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: Rectangle {
                radius: Theme.radiusLarge
                color: pill.pressed ? Theme.pressedOverlay : pill.hovered ? Theme.hoverOverlay
                                                                          : "transparent"
                border.width: pill.visualFocus ? Theme.focusBorderWidth : 0
                border.color: Theme.primary
            }

            contentItem: Row {
                spacing: Theme.spacingXs

                TabularText {
                    objectName: "lyrics-guide-time"
                    anchors.verticalCenter: parent.verticalCenter
                    text: guide.listModel.centerTimeText
                    font: guide.listModel.guideFont
                    color: Theme.textPrimary
                }

                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "play_arrow"
                    size: Theme.iconSizeXxs
                    color: Theme.textPrimary
                }
            }
        }
    }

    AppAbstractButton {
        id: back
        objectName: "lyrics-guide-back"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingM
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        leftPadding: Theme.buttonPadding
        rightPadding: Theme.buttonPadding
        implicitHeight: Theme.buttonHeight
        focusPolicy: Qt.TabFocus
        text: qsTrId("player.lyrics.backToCurrent")
        accessibleName: text
        onClicked: guide.listModel.resumeFollow()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: height / 2
            color: Theme.surfaceHighest
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: back.pressed ? Theme.pressedOverlay : back.hovered ? Theme.hoverOverlay
                                                                          : "transparent"
            }
        }

        contentItem: Text {
            text: back.text
            font: Theme.text.labelLarge.font
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
