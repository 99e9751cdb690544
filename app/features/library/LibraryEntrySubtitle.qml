import QtQuick
import Lumora

// The second line of a library entry: "Artist", "Album · " and the album artists, or
// "Playlist · " and the song count (a count below 0: the songs could not be read, which it
// says rather than "0 songs"); with `icons` a playlist linked to a folder leads with a
// folder icon and the liked songs with a pin (13 px, primary colour, 4 px before the text).
Row {
    id: line

    property string entryKind
    property var artistIds: []
    property int count: 0
    property bool folderLinked: false
    property bool icons: true
    property textStyle style: Theme.text.bodySmall

    spacing: Theme.spacingXs

    // Hidden icons hold no glyph to lay out.
    MaterialIcon {
        objectName: "playlist-folder-icon"
        visible: line.icons && line.entryKind === "playlist" && line.folderLinked
        anchors.verticalCenter: parent.verticalCenter
        name: line.icons && line.entryKind === "playlist" && line.folderLinked ? "folder" : ""
        size: Theme.iconSizeInline
        color: Theme.primary
        Accessible.name: qsTrId("library.entry.linkedFolder")
    }
    MaterialIcon {
        visible: line.icons && line.entryKind === "liked"
        anchors.verticalCenter: parent.verticalCenter
        name: line.icons && line.entryKind === "liked" ? "push_pin" : ""
        size: Theme.iconSizeInline
        color: Theme.primary
    }
    Text {
        id: lead

        width: Math.min(implicitWidth, line.width)
        text: line.entryKind === "artist" ? qsTrId("library.entry.artist")
            : line.entryKind === "album" ? qsTrId("library.entry.albumPrefix")
            : line.count < 0 ? qsTrId("library.entry.playlistUnreadable")
            : qsTrId("library.entry.playlistCount", line.count)
        font: line.style.font
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    ArtistNamesText {
        visible: line.entryKind === "album"
        width: Math.max(0, line.width - lead.width - line.spacing)
        artistIds: line.entryKind === "album" ? line.artistIds : []
        nameStyle: line.style
    }
}
