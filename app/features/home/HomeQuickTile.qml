import QtQuick
import Lumora

// A quick-access tile of a library entry: an album's or artist's display name, else a
// playlist's name, two lines at most in the tile's title style; a tap opens the entry,
// the hover button (outside the mobile window class) plays it.
QuickAccessTile {
    id: tile

    required property string entryKey
    required property string entryKind
    required property string entryId
    required property string entryTitle
    required artworkSeed
    required artworkPath

    readonly property bool named: entryKind === "album" || entryKind === "artist"

    objectName: "home-quick-" + entryKey
    accessibleLabel: entryTitle
    title: entryTitle
    titleContent: [
        EntityNameText {
            width: tile.width - Theme.quickAccessTileHeight - 2 * Theme.spacingS
                   - (tile.playable ? Theme.compactPlayButtonSize + Theme.spacingS : 0)
            visible: tile.named
            entityType: tile.named ? tile.entryKind : "album"
            entityId: tile.entryId
            originalName: tile.entryTitle
            nameStyle: ControlStyles.quickAccessTitle
            font.weight: Font.Bold
            maximumLineCount: 2
        },
        Text {
            width: tile.width - Theme.quickAccessTileHeight - 2 * Theme.spacingS
                   - (tile.playable ? Theme.compactPlayButtonSize + Theme.spacingS : 0)
            visible: !tile.named
            text: tile.entryTitle
            font: ControlStyles.quickAccessTitle.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
        }
    ]
    onTapped: LibraryEntryActions.open(entryKind, entryId)
    onPlayed: LibraryEntryActions.play(entryKind, entryId, entryTitle)
}
