import QtQuick
import Lumora

// The small bordered "Ctrl K" at the end of the empty search field.
Rectangle {
    objectName: "shortcut-hint"

    implicitWidth: hint.implicitWidth + 2 * Theme.compactPadding
    implicitHeight: hint.implicitHeight + 2 * Theme.spacingXxs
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
