import QtQuick
import Lumora

// The display title of a library entry on one line: an album's or artist's name as the
// display settings show it, "Favorites" for the liked songs, a playlist's name; in the
// primary colour while what plays was started from the entry.
Item {
    id: title

    property string entryKind
    property string entryId
    property string entryTitle
    property bool playing: false
    property textStyle style: Theme.text.titleMedium
    property int weight: style.font.weight

    readonly property bool named: entryKind === "album" || entryKind === "artist"

    implicitHeight: Math.max(nameText.implicitHeight, plainText.implicitHeight)

    EntityNameText {
        id: nameText

        visible: title.named
        width: title.width
        // Hidden, it holds nothing to lay out.
        entityType: title.named ? title.entryKind : "album"
        entityId: title.named ? title.entryId : ""
        originalName: title.named ? title.entryTitle : ""
        nameStyle: title.style
        font.weight: title.weight
        color: title.playing ? Theme.primary : Theme.textPrimary
    }
    Text {
        id: plainText

        visible: !title.named
        width: title.width
        text: title.named ? "" : title.entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                             : title.entryTitle
        font.family: title.style.font.family
        font.pixelSize: title.style.font.pixelSize
        font.weight: title.weight
        color: title.playing ? Theme.primary : Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
