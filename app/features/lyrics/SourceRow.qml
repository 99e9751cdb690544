import QtQuick
import QtQuick.Layouts
import Lumora

// Where the current lyrics come from, with a button to pick another file: icon, texts
// and button in one row, or, when stacked, the button under the texts at their end.
Item {
    id: row

    property string title
    property string detail
    property string buttonText
    property bool stacked: false

    signal changeFile()

    implicitHeight: grid.implicitHeight + Theme.compactPadding

    GridLayout {
        id: grid
        x: Theme.spacingL
        y: Theme.compactPadding
        width: row.width - 2 * Theme.spacingL
        columns: row.stacked ? 1 : 2
        columnSpacing: Theme.spacingS
        rowSpacing: Theme.spacingS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingM

            MaterialIcon {
                Layout.alignment: Qt.AlignVCenter
                name: "lyrics"
                color: Theme.textSecondary
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spacingXxs

                Text {
                    objectName: "lyrics-source-title"
                    width: parent.width
                    text: row.title
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.listText.bodyMedium.size
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "lyrics-source-detail"
                    width: parent.width
                    text: row.detail
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.listText.labelMedium.size
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }

        AppAbstractButton {
            id: change
            objectName: "lyrics-change-file"
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: Math.max(Theme.buttonHeight, implicitContentHeight + topPadding + bottomPadding)
            leftPadding: Theme.spacingL
            rightPadding: Theme.spacingL
            focusPolicy: Qt.TabFocus
            sharedFocusRing: false
            hoverEnabled: true
            text: row.buttonText
            onClicked: row.changeFile()

            accessibleName: text

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            contentItem: Text {
                text: change.text
                textFormat: Text.PlainText
                font: Theme.listText.labelLarge.font
                color: Theme.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            background: Rectangle {
                radius: height / 2
                color: change.pressed ? Theme.pressedOverlay
                                      : change.hovered ? Theme.hoverOverlay : "transparent"
                border.width: change.visualFocus ? Theme.focusBorderWidth : 1
                border.color: change.visualFocus ? Theme.primary : Theme.divider
            }
        }
    }
}
