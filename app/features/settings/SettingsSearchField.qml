import QtQuick
import Lumora

// The two-pane frame's search field: a pill with a search icon before the text,
// surfaceHigh, outlined in primary while focused; 36 px times the list text scale.
Rectangle {
    id: field

    property alias text: input.text

    signal textEdited(string text)

    function clear() {
        input.clear()
    }

    implicitWidth: 260
    implicitHeight: 36 * Theme.listTextScaler
    radius: height / 2
    color: Theme.surfaceHigh
    border.width: input.activeFocus ? 1.5 : 0
    border.color: Theme.primary

    MaterialIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: Theme.iconSizeS
        color: Theme.textSecondary
    }

    TextInput {
        id: input
        objectName: "settings-search-field"
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        font.family: Theme.fontFamily
        font.pixelSize: 13
        color: Theme.textPrimary
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
        selectByMouse: true
        clip: true
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTrId("settingsView.search.hint")

        onTextEdited: field.textEdited(text)

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: qsTrId("settingsView.search.hint")
            font: input.font
            color: Theme.textSecondary
            elide: Text.ElideRight
        }
    }
}
