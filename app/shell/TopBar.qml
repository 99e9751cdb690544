import QtQuick
import Lumora

// The top of the content card: back and forward over the history, then the global
// search field. One focus group for the keyboard.
FocusScope {
    id: bar
    objectName: "top-bar"

    // The search field's text input.
    readonly property Item searchInput: searchField.textInput

    function focusSearch() {
        searchField.focusField()
    }

    implicitHeight: Theme.topBarHeight
    height: implicitHeight

    NavCircle {
        id: back
        objectName: "nav-back"
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        label: qsTrId("shell.topBar.back")
        enabled: NavigationHistory.canGoBack
        onClicked: NavigationHistory.back()
    }

    NavCircle {
        id: forward
        objectName: "nav-forward"
        anchors.left: back.right
        anchors.leftMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_forward"
        label: qsTrId("shell.topBar.forward")
        enabled: NavigationHistory.canGoForward
        onClicked: NavigationHistory.forward()
    }

    TopSearchField {
        id: searchField
        anchors.left: forward.right
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(Theme.searchFieldMaxWidth, bar.width - x - Theme.spacingL))
    }
}
