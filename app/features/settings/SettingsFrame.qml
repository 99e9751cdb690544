import QtQuick
import QtQuick.Controls
import Lumora

// A settings screen: the header above a scrolling column of the body, 24 px of room at
// its end, the whole at most 640 px wide and centred at the top.
Item {
    id: frame

    property alias header: headerHolder.data
    default property alias body: bodyColumn.data

    readonly property real contentWidth: Math.min(width, 640)

    Item {
        id: headerHolder
        x: (frame.width - frame.contentWidth) / 2
        width: frame.contentWidth
        height: childrenRect.height
    }

    Flickable {
        id: flick
        objectName: "settings-body"
        anchors.top: headerHolder.bottom
        anchors.bottom: parent.bottom
        x: (frame.width - frame.contentWidth) / 2
        width: frame.contentWidth
        contentHeight: bodyColumn.implicitHeight + Theme.spacingXl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: bodyBar
            objectName: "settings-body-scroll-bar"
        }

        // The rows stop short of the scroll bar, which would cover the ends of sliders.
        Column {
            id: bodyColumn
            width: flick.width - bodyBar.width
        }
    }
}
