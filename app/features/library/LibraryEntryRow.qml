pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A library entry in the library's list mode, one list row high: its artwork, display
// title and second line, and the now-playing marker (4 bars) while what plays was started
// from it; a tap opens its page. The properties carry LibraryEntriesModel's roles, so it
// is a delegate as it stands.
EntityRow {
    id: row

    required property string entryKey
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required property string artworkSeed
    required property string artworkPath
    required property var artistIds
    required property int entryCount
    required property bool folderLinked
    required property bool playing

    objectName: entryKey
    tappable: true
    accessibleLabel: entryKind === "liked" ? qsTrId("shell.library.favorites") : entryTitle
    onTapped: LibraryEntryActions.open(entryKind, entryId)

    leading: LibraryEntryArtwork {
        anchors.fill: parent
        entryKind: row.entryKind
        artworkSeed: row.artworkSeed
        artworkPath: row.artworkPath
    }
    titleContent: LibraryEntryTitle {
        width: parent ? parent.width : 0
        entryKind: row.entryKind
        entryId: row.entryId
        entryTitle: row.entryTitle
        playing: row.playing
        style: Theme.listText.titleMedium
    }
    subtitleContent: LibraryEntrySubtitle {
        width: parent ? parent.width : 0
        entryKind: row.entryKind
        artistIds: row.artistIds
        count: row.entryCount
        folderLinked: row.folderLinked
        style: Theme.listText.bodySmall
    }
    trailing: NowPlayingIndicator {
        visible: row.playing
        size: 14
        barCount: 4
        playing: PlayerState.isPlaying
    }
}
