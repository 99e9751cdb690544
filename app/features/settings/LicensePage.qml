pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The licence page over the whole window: the version and the copyright line, then each
// licence the registry holds, its packages above its text.
Rectangle {
    id: page
    objectName: "license-page"

    required property ScreenEntry screen

    color: Theme.backgroundOpaque

    readonly property LicensePageModel licenses: LicensePageModel {
    }

    SettingsHeader {
        id: header
        width: Math.min(parent.width, 760)
        anchors.horizontalCenter: parent.horizontalCenter
        title: qsTrId("row.licenses.title")
        // The page lies over the about page: back goes to it.
        ownsBack: true
        onBack: page.screen.close()
    }

    IconButton {
        objectName: "license-page-close"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacingS
        iconName: "close"
        iconColor: Theme.textPrimary
        tooltip: qsTrId("settingsView.back")
        onClicked: page.screen.close()
    }

    Flickable {
        id: list
        objectName: "license-list"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        contentHeight: entries.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: entries
            width: list.width
            spacing: Theme.spacingL

            Column {
                width: parent.width

                Text {
                    x: Theme.spacingL
                    visible: page.licenses.versionLine !== ""
                    text: page.licenses.versionLine
                    font: Theme.text.bodyMedium.font
                    color: Theme.textPrimary
                }
                Text {
                    x: Theme.spacingL
                    text: page.licenses.legalese
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                }
            }

            Repeater {
                model: page.licenses

                Column {
                    id: entry

                    required property string packages
                    required property string licenseText

                    width: entries.width
                    spacing: Theme.spacingXs

                    Text {
                        x: Theme.spacingL
                        width: entry.width - 2 * Theme.spacingL
                        text: entry.packages
                        font: Theme.text.titleMedium.font
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                    }
                    Text {
                        x: Theme.spacingL
                        width: entry.width - 2 * Theme.spacingL
                        text: entry.licenseText
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
