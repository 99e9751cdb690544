import QtQuick
import QtQuick.Layouts
import Lumora

// The equaliser on the desktop: a dimmed "Coming soon" row that takes no input.
RowFrame {
    objectName: "eq-soon-row"
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(Theme.settingsRowHeight, layout.implicitHeight + 2 * Theme.spacingS)
    opacity: 0.5
    enabled: false
    Accessible.ignored: true

    RowLayout {
        id: layout
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Theme.spacingS

        Column {
            Layout.fillWidth: true
            spacing: Theme.spacingXxs

            Row {
                spacing: Theme.spacingS

                Text {
                    text: qsTrId("row.eq-soon.title")
                    font: Theme.text.titleMedium.font
                    color: Theme.textPrimary
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: soon.implicitWidth + 2 * Theme.spacingS
                    height: soon.implicitHeight + Theme.spacingXxs * 2
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.textSecondary

                    Text {
                        id: soon
                        anchors.centerIn: parent
                        text: qsTrId("settingsView.audio.eqSoon")
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.text.bodySmall.font.pixelSize
                        font.weight: Font.Bold
                        color: Theme.textSecondary
                    }
                }
            }
            Text {
                width: parent.width
                text: qsTrId("settingsView.audio.eqSoon.note")
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        EntityRowChevron {
        }
    }
}
