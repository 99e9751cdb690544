import QtQuick
import QtQuick.Controls
import Lumora

// The page of a location that matches no page, or of an item that is gone: its title,
// a line of explanation and a filled button back to the home tab's root.
Page {
    id: page

    required property pageRoute route

    objectName: "page-notFound"
    background: Rectangle {
        color: Theme.background
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, Theme.messageMaxWidth)
        spacing: Theme.spacingS

        Text {
            objectName: "not-found-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("page.notFound.title")
            font: Theme.text.headlineMedium.font
            color: Theme.textPrimary
        }
        Text {
            objectName: "not-found-body"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("page.notFound.body")
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
        Item {
            width: 1
            height: Theme.spacingS
        }
        AppButton {
            objectName: "not-found-go-home"
            anchors.horizontalCenter: parent.horizontalCenter
            highlighted: true
            text: qsTrId("page.notFound.goHome")
            onClicked: AppRouter.go("/")
        }
    }
}
