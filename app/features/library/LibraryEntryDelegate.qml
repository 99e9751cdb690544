pragma ComponentBehavior: Bound
import QtQuick

// LibraryEntriesModel's roles, declared once: the views of a library entry (its row, tile,
// card and framed card) derive from this, so that a view over the model fills them in by
// name and each view adds only what it alone is given. Such a view holds no other one: Qt
// 6.4 then leaves the outer one's roles unset, without a warning; the parts it holds read
// the entry from it instead (LibraryEntryCardContent's `entry`).
Item {
    required property string entryKey
    // "liked", "playlist", "album" or "artist".
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required property string artworkSeed
    required property string artworkPath
    required property var artistIds
    required property int entryCount
}
