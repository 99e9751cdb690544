import QtQuick
import Lumora

// The header of an action sheet: the optional `leading` item and 12 px, then the title
// over the optional subtitle (plain texts, or the item given as titleContent in place of
// the title).
Row {
    id: header

    property string title
    property string subtitle
    property alias titleContent: titleHolder.data
    property alias leading: leadingHolder.data

    spacing: leadingHolder.children.length > 0 ? Theme.spacingM : 0

    Item {
        id: leadingHolder
        objectName: "action-sheet-leading"
        anchors.verticalCenter: parent.verticalCenter
        visible: children.length > 0
        width: childrenRect.width
        height: childrenRect.height
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: header.width - x

        Item {
            id: titleHolder
            width: parent.width
            height: childrenRect.height
            visible: children.length > 0
        }
        Text {
            width: parent.width
            visible: titleHolder.children.length === 0
            text: header.title
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            visible: header.subtitle !== ""
            text: header.subtitle
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
