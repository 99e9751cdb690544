import QtQuick
import Lumora

// Around a folder row: a right click or a long press opens the folder menu at the pointer.
Item {
    id: region

    required property string path
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    function openAt(x: real, y: real) {
        const point = region.mapToItem(null, x, y)
        FolderFlows.showFolderMenu(region, region.path, Qt.point(point.x, point.y), true)
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => region.openAt(eventPoint.position.x, eventPoint.position.y)
    }
    TapHandler {
        acceptedButtons: Qt.LeftButton
        onLongPressed: region.openAt(point.position.x, point.position.y)
    }
}
