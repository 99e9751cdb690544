import QtQuick
import Lumora

// One output device of the devices panel: its name over its note, with a check mark
// when it is the one in use. The whole row is one button.
AppAbstractButton {
    id: row
    objectName: "device-" + deviceId

    required property string deviceId
    required property string title
    required property string note
    required property bool selected

    checkable: false
    padding: Theme.dragHandleMargin
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    accessibleName: title
    accessibleCheckable: true
    accessibleChecked: selected

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: Theme.radiusMedium
        color: row.selected ? Theme.surfaceHigh : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: Theme.fadeDuration
            }
        }
    }

    contentItem: Row {
        spacing: Theme.spacingS

        Column {
            width: row.availableWidth - (row.selected ? Theme.iconSizeS + Theme.spacingS : 0)
            spacing: Theme.spacingXxs

            Text {
                objectName: "device-title"
                width: parent.width
                text: row.title
                font: Theme.text.bodyLarge.font
                color: row.selected ? Theme.primary : Theme.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "device-note"
                width: parent.width
                visible: row.note !== ""
                text: row.note
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.selected
            name: "check"
            size: Theme.iconSizeS
            color: Theme.primary
        }
    }
}
