import QtQuick
import Lumora

// The statistics pages' frame: at most maxWidth wide, centred at the top, the settings
// header with the title, then a scrolling area that can always be scrolled, with 24 px
// after the content.
Item {
    id: frame

    property string title
    property real maxWidth: 640
    default property alias content: body.data
    readonly property real contentWidth: column.width

    Column {
        id: column
        width: Math.min(frame.width, frame.maxWidth)
        height: frame.height
        anchors.horizontalCenter: parent.horizontalCenter

        SettingsHeader {
            id: header
            objectName: "stats-header"
            width: column.width
            height: 56
            title: frame.title
        }

        Flickable {
            id: scroller
            objectName: "stats-scroll"
            width: column.width
            height: column.height - header.height
            clip: true
            contentWidth: width
            contentHeight: Math.max(height + 1, body.implicitHeight + 24)
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                width: scroller.width
            }
        }
    }
}
