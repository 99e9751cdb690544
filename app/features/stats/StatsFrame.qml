import QtQuick
import Lumora

// The statistics pages' frame: at most maxWidth wide, centred at the top, a header with
// the title (and, without a top bar, a back button that pops or goes to "/lum"), then a
// scrolling area that can always be scrolled, with 24 px after the content.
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

        Item {
            id: header
            objectName: "stats-header"
            width: column.width
            height: 56

            IconButton {
                id: back
                objectName: "stats-back"
                visible: !TopBarScope.exists
                x: Theme.spacingS
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow_back"
                iconColor: Theme.textPrimary
                tooltip: qsTrId("collection.back")
                onClicked: AppRouter.canPop ? AppRouter.pop() : AppRouter.go("/lum")
            }
            Text {
                x: back.visible ? back.x + back.width + Theme.spacingS : Theme.spacingL
                width: header.width - x - Theme.spacingL
                anchors.verticalCenter: parent.verticalCenter
                text: frame.title
                font: Theme.text.titleLarge.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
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
