import QtQuick
import Lumora

// The action sheet over an ActionSheetModel: the header (a track's two name lines with
// its quality badge, else the title and subtitle; artwork when it has some), a divider,
// one row per item. A picked row closes the sheet; the model runs the item afterwards.
// The header's parts are components made by Loaders (here and in TrackNameLines); a bound
// component cannot be made by a Loader (Qt 6.4), so the sheet stays unbound, and the lint's
// unqualified check is off around the lines that reach the sheet from a component.
BottomSheet {
    id: sheet

    required property ActionSheetModel model
    required property sheetHeader header

    objectName: "action-sheet"

    onClosed: sheet.model.closed()

    Connections {
        target: sheet.model
        function onCloseRequested() { sheet.close() }
    }

    ActionSheetHeader {
        objectName: "action-sheet-header"
        x: Theme.spacingL
        width: sheet.sheetWidth - 2 * Theme.spacingL
        height: Math.max(Theme.leadingSize, implicitHeight) + Theme.spacingS
        subtitle: sheet.header.subtitle
        visible: sheet.header.trackId !== "" || sheet.header.title !== ""
                 || sheet.header.hasArtwork

        leading: Artwork {
            visible: sheet.header.hasArtwork
            width: visible ? Theme.leadingSize : 0
            height: Theme.leadingSize
            radius: sheet.header.circle ? 0 : Theme.radiusSmall
            circle: sheet.header.circle
            seed: sheet.header.artworkSeed
            path: sheet.header.artworkPath
        }

        titleContent: Loader {
            width: parent ? parent.width : 0
            sourceComponent: sheet.header.trackId !== "" ? trackLines : plainTitle
        }
    }

    Component {
        id: trackLines
        TrackNameLines {
            // qmllint disable unqualified
            trackId: sheet.header.trackId
            badge: sheet.header.format.hasQualityBadge ? qualityBadge : null
            // qmllint enable unqualified
        }
    }
    Component {
        id: plainTitle
        Text {
            // qmllint disable unqualified
            text: sheet.header.title
            // qmllint enable unqualified
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Component {
        id: qualityBadge
        QualityBadge {
            // qmllint disable unqualified
            format: sheet.header.format
            // qmllint enable unqualified
        }
    }

    Rectangle {
        width: sheet.sheetWidth
        height: Theme.dividerThickness
        color: Theme.divider
    }

    // The rows: one list for the keys, round from end to end.
    Column {
        objectName: "action-sheet-rows"
        width: sheet.sheetWidth
        FocusGroup.list: true
        FocusGroup.wraps: true

        Repeater {
            model: sheet.model

            ActionRow {
                required property int index
                required property var model
                required label
                required property bool iconOutlined
                required property bool highlighted
                required property string key

                objectName: key !== "" ? "action-" + key : "action-" + index
                // qmllint disable unqualified
                width: sheet.sheetWidth
                // qmllint enable unqualified
                iconName: model.icon
                outlined: iconOutlined
                marked: highlighted
                // qmllint disable unqualified
                onChosen: sheet.model.pick(index)
                // qmllint enable unqualified
            }
        }
    }
}
