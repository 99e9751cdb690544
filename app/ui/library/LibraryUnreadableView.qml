import QtQuick
import QtQuick.Layouts
import Lumora

// Where a list of the library would be, when it could not be read: says so, and that the
// music folders were not touched, instead of passing for an empty library. Children go
// below the texts.
Rectangle {
    id: card
    objectName: "library-unreadable"

    default property alias content: column.data

    implicitWidth: Theme.onboardingCardWidth
    implicitHeight: column.implicitHeight + 2 * Theme.spacingXl
    radius: Theme.radiusLarge
    color: Theme.surface

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingXl
        spacing: Theme.spacingM

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "report_problem"
            outlined: true
            size: Theme.iconSizeXl
            color: Theme.textSecondary
        }
        Text {
            objectName: "library-unreadable-title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("library.unreadable.title")
            wrapMode: Text.Wrap
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("library.unreadable.body")
            wrapMode: Text.Wrap
            font: Theme.text.bodyMedium.font
            color: Theme.textSecondary
        }
    }
}
