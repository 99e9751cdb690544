pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lumora

// One choice of the scope picker: artwork or a folder tile, the title with an album's
// alternative name, a folder's short path, the song counts, and a check when it is the
// current scope.
Item {
    id: row

    required property int index
    required property string scopeKey
    required property string title
    required property string secondary
    required property string artworkSeed
    required property string artworkPath
    required property bool folder
    required property string pathText
    required property string subLine
    required property bool selected
    property real leadingSize: Theme.leadingSize

    signal picked(int index)

    objectName: "quality-scope-row-" + row.scopeKey
    Accessible.role: Accessible.Button
    Accessible.name: row.title
    Accessible.selected: row.selected

    TapHandler {
        onTapped: row.picked(row.index)
    }

    RowLayout {
        anchors.fill: parent
        spacing: Theme.spacingM

        Rectangle {
            visible: row.folder
            Layout.preferredWidth: row.leadingSize
            Layout.preferredHeight: row.leadingSize
            radius: Theme.radiusSmall
            color: Theme.surfaceHigh
            MaterialIcon {
                anchors.centerIn: parent
                name: "folder"
                size: Theme.iconSizeM
                color: Theme.primary
            }
        }
        Artwork {
            visible: !row.folder
            Layout.preferredWidth: row.leadingSize
            Layout.preferredHeight: row.leadingSize
            seed: row.artworkSeed
            path: row.artworkPath
            radius: Theme.radiusSmall
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXxs

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    id: title
                    objectName: "quality-scope-row-title"
                    Layout.fillWidth: true
                    // The whole title, then the alternative name in what is left.
                    Layout.maximumWidth: Math.ceil(titleMetrics.advanceWidth) + 1
                    text: row.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.listText.titleMedium.font.family
                    font.pixelSize: Theme.listText.titleMedium.font.pixelSize
                    font.weight: Font.DemiBold
                    color: row.selected ? Theme.primary : Theme.textPrimary
                }
                TextMetrics {
                    id: titleMetrics
                    font: title.font
                    text: row.title
                }
                Text {
                    visible: row.secondary !== ""
                    Layout.fillWidth: true
                    text: row.secondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.listText.titleMedium.font.family
                    font.pixelSize: Theme.listText.titleMedium.font.pixelSize
                    font.weight: Font.Normal
                    color: row.selected ? Theme.primary : Theme.textSecondary
                }
            }
            Text {
                visible: row.folder
                Layout.fillWidth: true
                text: row.pathText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.listText.bodySmall.font
                color: Theme.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: row.subLine
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.listText.bodySmall.font
                color: Theme.textSecondary
            }
        }

        Item {
            Layout.preferredWidth: Theme.iconSizeM
            Layout.preferredHeight: Theme.iconSizeM
            MaterialIcon {
                visible: row.selected
                objectName: "quality-scope-check"
                anchors.centerIn: parent
                name: "check"
                size: Theme.iconSizeM
                color: Theme.primary
            }
        }
    }
}
