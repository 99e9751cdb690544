import QtQuick
import Lumora

// The centred icon, title and optional message of an empty page or list:
//   EmptyState { icon: "library_music"; title: qsTrId("library.empty") }
// The column takes only the height it needs, inset by 24 on every side.
Item {
    id: state

    property string icon
    property bool outlined: false
    property string title
    property string message

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, state.width - 48)
        spacing: 0

        MaterialIcon {
            objectName: "empty-state-icon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: state.icon
            outlined: state.outlined
            size: 48
            color: Theme.textSecondary
        }
        Item {
            width: 1
            height: 16
        }
        Text {
            objectName: "empty-state-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: state.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Item {
            visible: state.message !== ""
            width: 1
            height: 8
        }
        Text {
            objectName: "empty-state-message"
            visible: state.message !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: state.message
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
    }
}
