import QtQuick
import Lumora

// The global search field: a pill with a search icon; typing opens the search page with
// the query after a short pause, the action key at once. Its end holds a clear button
// while it has text, else the "Ctrl K" hint.
Rectangle {
    id: field
    objectName: "top-search-field"

    // The text input, which leads to the search results for the keys.
    readonly property Item textInput: input

    function focusField() {
        input.forceActiveFocus()
    }

    implicitHeight: Theme.searchFieldHeight
    height: implicitHeight
    radius: height / 2
    color: Theme.surfaceHigh
    border.width: input.activeFocus ? 1.5 : 0
    border.color: Theme.primary

    TopSearchModel {
        id: search
        onReplaceText: text => {
            input.text = text
            input.cursorPosition = text.length
        }
        onFocusRequested: input.forceActiveFocus()
    }

    MaterialIcon {
        id: searchIcon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: Theme.iconSizeS
        color: Theme.textSecondary
    }

    TextInput {
        id: input
        objectName: "top-search-input"
        anchors.left: searchIcon.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: end.left
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        font: ShellStyles.searchText.font
        color: Theme.textPrimary
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        selectByMouse: true
        clip: true
        EnterKey.type: Qt.EnterKeySearch
        FocusGroup.searchField: true
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTrId("shell.search.hint")

        onTextEdited: search.edited(text)
        onAccepted: search.submitted()

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: qsTrId("shell.search.hint")
            font: input.font
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }

    Item {
        id: end
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        width: search.hasText ? clear.width : hint.width
        height: field.height

        IconButton {
            id: clear
            objectName: "top-search-clear"
            visible: search.hasText
            anchors.centerIn: parent
            iconName: "close"
            iconSize: Theme.iconSizeXs
            padding: Theme.spacingXs
            tooltip: qsTrId("shell.search.clear")
            onClicked: search.clearRequested()
        }

        ShortcutHint {
            id: hint
            visible: !search.hasText
            anchors.centerIn: parent
        }
    }
}
