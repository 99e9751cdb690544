import QtQuick
import Lumora

// A settings row's title, and its description 2 px below when there is one.
Column {
    id: block

    property string title
    property string description

    spacing: Theme.spacingXxs

    Text {
        width: block.width
        text: block.title
        font: Theme.text.titleMedium.font
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }
    Text {
        width: block.width
        visible: block.description !== ""
        text: block.description
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
