pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The technical facts of one track, each value selectable, with "Copy path" and, at the
// end, whatever the sheet puts below (the lossless check).
Column {
    id: content

    property string trackId
    // What stands after the facts.
    default property alias below: belowSlot.data

    // A transient notice for the host to show in place of the one on screen.
    signal notice(string text)

    objectName: "track-info-content"
    padding: Theme.spacingL
    topPadding: 0
    spacing: 0

    readonly property TrackInfoModel info: TrackInfoModel {
        trackId: content.trackId
        onNoticeRequested: text => content.notice(text)
    }

    Text {
        text: qsTrId("tracks.info.title")
        font: Theme.text.titleLarge.font
        color: Theme.text.titleLarge.color
        bottomPadding: Theme.spacingM
    }

    Repeater {
        model: content.info

        delegate: Column {
            id: row

            required property string label
            required property string value
            required property int index

            objectName: "track-info-row-" + index
            width: content.width - content.leftPadding - content.rightPadding
            topPadding: Theme.compactPadding
            bottomPadding: Theme.compactPadding
            spacing: Theme.spacingXxs

            Text {
                width: row.width
                text: row.label
                font: Theme.text.bodySmall.font
                color: Theme.text.bodySmall.color
            }
            TextEdit {
                width: row.width
                text: row.value
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                font: Theme.text.titleMedium.font
                color: Theme.text.titleMedium.color
                selectionColor: Theme.primary
                selectedTextColor: Theme.onPrimary
            }
        }
    }

    Item {
        width: 1
        height: Theme.spacingS
    }

    AppButton {
        objectName: "track-info-copy-path"
        visible: content.info.hasTrack
        flat: false
        text: qsTrId("tracks.info.copyPath")
        font: Theme.text.labelLarge.font
        onClicked: content.info.copyPath()

        contentItem: Row {
            spacing: Theme.spacingS

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "content_copy"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.iconSizeXs
                color: Theme.primary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("tracks.info.copyPath")
                font: Theme.text.labelLarge.font
                color: Theme.primary
            }
        }
    }

    Item {
        id: belowSlot
        width: content.width - content.leftPadding - content.rightPadding
        height: childrenRect.height
    }
}
