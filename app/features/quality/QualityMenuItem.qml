import QtQuick
import QtQuick.Controls
import Lumora

// One item of the quality page's menu: a title above a smaller subtitle.
MenuItem {
    id: item

    property string title
    property string subtitle

    height: 48
    Accessible.name: title

    contentItem: Column {
        opacity: item.enabled ? 1 : 0.4

        Text {
            text: item.title
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.textPrimary
        }
        Text {
            text: item.subtitle
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
}
