pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The album artists in one wrapping line, ", " between them; each opens its page.
Flow {
    id: flow

    // [{id, name}]
    property var artists: []

    objectName: "album-artists"
    spacing: 0

    Repeater {
        model: flow.artists

        Row {
            id: entry

            required property var modelData
            required property int index

            EntityNameText {
                objectName: "album-artist-" + entry.modelData.id
                entityType: "artist"
                entityId: entry.modelData.id
                originalName: entry.modelData.name
                nameStyle: Theme.text.titleSmall
                maximumLineCount: 1

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: TypedNavigation.openArtist(entry.modelData.id)
                }
            }
            Text {
                visible: entry.index < flow.artists.length - 1
                text: ", "
                font: Theme.text.titleSmall.font
                color: Theme.text.titleSmall.color
            }
        }
    }
}
