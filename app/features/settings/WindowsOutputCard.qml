import QtQuick
import QtQuick.Layouts
import Lumora

// The output device as a card: the chosen device (or the automatic choice) and its note;
// a tap opens the choice of devices.
AppAbstractButton {
    id: card
    objectName: "audio-device-row"

    width: parent ? parent.width : implicitWidth
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    leftPadding: Theme.spacingL + Theme.spacingM
    rightPadding: Theme.spacingL + Theme.spacingM
    topPadding: Theme.spacingS + Theme.spacingM
    bottomPadding: Theme.spacingS + Theme.spacingM
    hoverEnabled: true
    accessibleName: output.title
    onClicked: output.open()

    OutputCardModel {
        id: output
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Item {
        Rectangle {
            x: Theme.spacingL
            y: Theme.spacingS
            width: parent.width - 2 * Theme.spacingL
            height: parent.height - 2 * Theme.spacingS
            radius: 10
            color: Theme.surfaceHigh

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: card.hovered || card.pressed
                color: card.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
            }
        }
    }

    contentItem: RowLayout {
        spacing: Theme.spacingM

        MaterialIcon {
            name: "speaker"
            color: Theme.primary
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.spacingXxs

            Text {
                objectName: "audio-device-title"
                width: parent.width
                text: output.title
                font.family: Theme.fontFamily
                font.pixelSize: Theme.text.titleMedium.font.pixelSize
                font.weight: Font.ExtraBold
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "audio-device-note"
                width: parent.width
                visible: output.note !== ""
                text: output.note
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        MaterialIcon {
            name: "expand_more"
            color: Theme.textSecondary
        }
    }
}
