pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The playback event log, newest first, with copy, save and clear. English only.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    PlaybackLogModel {
        id: log
    }

    header: Column {
        width: page.width

        // Its back button closes the page, as on a settings page outside the wide shell.
        SettingsHeader {
            width: parent.width
            title: "Playback event log (dev)"

            IconButton {
                objectName: "playback-log-copy"
                iconName: "content_copy"
                tooltip: "Copy"
                onClicked: log.copy()
            }
            IconButton {
                objectName: "playback-log-save"
                iconName: "save"
                tooltip: "Save…"
                onClicked: log.save()
            }
            IconButton {
                objectName: "playback-log-clear"
                iconName: "delete"
                tooltip: "Clear"
                onClicked: log.clear()
            }
        }
        TextEdit {
            objectName: "playback-log-path"
            x: Theme.spacingL
            width: parent.width - 2 * Theme.spacingL
            height: 28
            readOnly: true
            selectByMouse: true
            text: log.header
            font.family: Theme.text.bodySmall.font.family
            font.pointSize: 11
            color: Theme.textSecondary
        }
    }

    ListView {
        objectName: "playback-log-list"
        anchors.fill: parent
        clip: true
        model: log
        delegate: Text {
            required property string line
            x: Theme.spacingL
            width: ListView.view.width - 2 * Theme.spacingL
            text: line
            font.family: "monospace"
            font.pointSize: 11
            color: Theme.textPrimary
            wrapMode: Text.WrapAnywhere
        }
        ScrollBar.vertical: ScrollBar {
        }
    }
}
