import QtQuick
import Lumora
import QtQuick.Controls

// Stands for a page until its own view is built: what the router gave it.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacingS

        Label {
            objectName: "page-id"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.route.pageId
            font: Theme.text.headlineMedium.font
        }
        Label {
            objectName: "page-location"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.route.location
            opacity: 0.7
        }
        Label {
            objectName: "page-arguments"
            anchors.horizontalCenter: parent.horizontalCenter
            text: JSON.stringify(page.route.params) + "  " + JSON.stringify(page.route.query)
            opacity: 0.7
        }
    }
}
