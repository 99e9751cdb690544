pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A library entry in the library's list mode, one list row high: its artwork, display
// title and second line, and the now-playing marker (4 bars) while what plays was started
// from it; a tap opens its page. A delegate of LibraryEntriesModel as it stands.
LibraryEntryDelegate {
    id: entry

    required property bool folderLinked
    required property bool playing

    objectName: entryKey
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    EntityRow {
        id: row

        anchors.fill: parent
        tappable: true
        accessibleLabel: entry.entryKind === "liked" ? qsTrId("shell.library.favorites")
                                                     : entry.entryTitle
        onTapped: LibraryEntryActions.open(entry.entryKind, entry.entryId)

        leading: LibraryEntryArtwork {
            anchors.fill: parent
            entryKind: entry.entryKind
            artworkSeed: entry.artworkSeed
            artworkPath: entry.artworkPath
        }
        titleContent: LibraryEntryTitle {
            width: parent ? parent.width : 0
            entryKind: entry.entryKind
            entryId: entry.entryId
            entryTitle: entry.entryTitle
            playing: entry.playing
            style: Theme.listText.titleMedium
        }
        subtitleContent: LibraryEntrySubtitle {
            width: parent ? parent.width : 0
            entryKind: entry.entryKind
            artistIds: entry.artistIds
            count: entry.entryCount
            folderLinked: entry.folderLinked
            style: Theme.listText.bodySmall
        }
        trailing: NowPlayingIndicator {
            visible: entry.playing
            size: Theme.rowPlayingBarsSize
            barCount: 4
            playing: PlayerState.isPlaying
        }
    }
}
