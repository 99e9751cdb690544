pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// One stage of the signal path: its title over its lines. The equaliser's stage is a
// button; the others take no input.
AppAbstractButton {
    id: block

    property string title
    property var lines: []
    property bool tappable: false

    enabled: tappable
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    tabStop: tappable

    accessibleName: title

    HoverHandler {
        enabled: block.tappable
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Column {
        Text {
            width: block.availableWidth
            text: block.title
            font: Theme.text.labelSmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
        Repeater {
            model: block.lines

            delegate: Text {
                required property string modelData
                width: block.availableWidth
                text: modelData
                font: Theme.text.bodyMedium.font
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
        }
    }
}
