import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumora

// A track without a stored check: why, and the button that analyses it.
Item {
    id: unchecked

    property bool failed: false

    signal analyse()

    implicitHeight: Math.max(message.implicitHeight, button.implicitHeight)

    Text {
        id: message
        anchors.verticalCenter: parent.verticalCenter
        width: unchecked.width - button.width - 12
        wrapMode: Text.Wrap
        text: unchecked.failed ? qsTrId("quality.section.failed")
                               : qsTrId("quality.section.unchecked")
        font: Theme.text.bodySmall.font
        color: Theme.text.bodySmall.color
    }

    AppButton {
        id: button
        objectName: "qc-analyse"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        flat: false
        Material.background: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.16)
        Material.foreground: Theme.primary
        text: unchecked.failed ? qsTrId("quality.section.tryAgain")
                               : qsTrId("quality.section.analyse")
        font: Theme.text.labelLarge.font
        onClicked: unchecked.analyse()
    }
}
