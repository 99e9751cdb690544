pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The search page's own field, drawn in inverted colours: 44 px high, 8 px corners, a
// search icon, the hint, and a clear button while it holds text. It reports edits,
// the action key and the clear button; the page puts texts back through setText().
Rectangle {
    id: field
    objectName: "search-field"

    property bool autofocus: false

    signal edited(string text)
    signal submitted(string text)
    signal clearRequested()

    // The text input, which leads to the search results for the keys.
    readonly property Item textInput: input

    function setText(text) {
        input.text = text
        input.cursorPosition = text.length
    }

    implicitHeight: Theme.searchPageFieldHeight
    height: Theme.searchPageFieldHeight
    radius: Theme.radiusMedium
    clip: true
    color: Theme.textPrimary

    Component.onCompleted: if (autofocus) input.forceActiveFocus()

    MaterialIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: Theme.iconSizeM
        color: Theme.background
    }

    TextInput {
        id: input
        objectName: "search-input"
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        font: Theme.text.titleMedium.font
        color: Theme.background
        cursorDelegate: Rectangle {
            width: Theme.textCursorWidth
            color: Theme.background
            visible: input.cursorVisible
        }
        selectByMouse: true
        clip: true
        EnterKey.type: Qt.EnterKeySearch
        FocusGroup.searchField: true
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTrId("search.hint")

        onTextEdited: field.edited(text)
        onAccepted: field.submitted(text)

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: qsTrId("search.hint")
            font.family: input.font.family
            font.pixelSize: input.font.pixelSize
            font.weight: Font.Normal
            color: Theme.background
            opacity: 0.6
            elide: Text.ElideRight
        }
    }

    IconButton {
        id: clear
        objectName: "search-clear"
        visible: input.text !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXs
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        iconColor: Theme.background
        iconSize: Theme.iconSizeS
        tooltip: qsTrId("search.clear")
        onClicked: field.clearRequested()
    }
}
