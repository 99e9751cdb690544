import QtQuick
import QtQuick.Controls
import Lumora

// The equaliser page: its body under the page's title, scrolling.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    header: RootPageHeader {
        title: qsTrId("eq.title")
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.height + Theme.spacingXl
        clip: true

        EqPageBody {
            id: body
            width: parent.width
        }
    }
}
