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

    implicitWidth: column.implicitWidth + 2 * Theme.spacingXl
    implicitHeight: column.implicitHeight + 2 * Theme.spacingXl

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.max(0, state.width - 2 * Theme.spacingXl)
        spacing: 0

        MaterialIcon {
            objectName: "empty-state-icon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: state.icon
            outlined: state.outlined
            size: Theme.iconSizeXl
            color: Theme.textSecondary
        }
        Item {
            width: 1
            height: Theme.spacingL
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
            height: Theme.spacingS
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
