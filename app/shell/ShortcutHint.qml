import QtQuick
import Lumora

// The small bordered "Ctrl K" at the end of the empty search field.
Rectangle {
    objectName: "shortcut-hint"

    implicitWidth: hint.implicitWidth + 12
    implicitHeight: hint.implicitHeight + 4
    radius: Theme.radiusSmall
    color: "transparent"
    border.width: 1
    border.color: Theme.divider

    Text {
        id: hint
        anchors.centerIn: parent
        text: qsTrId("shell.search.shortcut")
        font: ShellStyles.shortcutHint.font
        color: Theme.textSecondary
    }
}
