import QtQuick
import Lumora

// One item of the quality page's menu: a title above a smaller subtitle.
AppMenuItem {
    id: item

    property string title
    property string subtitle

    accessibleName: ControlRules.spokenName([title, subtitle])

    // The menu takes the width of the longer line; a window too narrow for it cuts the
    // lines with an ellipsis.
    contentItem: TwoLines {
        title: item.title
        subtitle: item.subtitle
        opacity: item.enabled ? 1 : 0.4
    }

    component TwoLines: Item {
        id: lines

        property string title
        property string subtitle

        implicitWidth: Math.max(titleText.implicitWidth, subtitleText.implicitWidth)
        implicitHeight: titleText.implicitHeight + subtitleText.implicitHeight

        Text {
            id: titleText
            y: (lines.height - lines.implicitHeight) / 2
            width: lines.width
            text: lines.title
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Text {
            id: subtitleText
            objectName: "quality-menu-subtitle"
            y: titleText.y + titleText.height
            width: lines.width
            text: lines.subtitle
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
}
