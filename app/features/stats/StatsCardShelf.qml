pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A ranking of artists or albums as a row of 118 px cards under its header.
Column {
    id: shelf

    property string title
    property string showAllKey
    property StatsRankModel ranking
    property bool circle: false
    property string entityType: "artist"

    signal showAllRequested()
    signal opened(string entityId)

    visible: ranking !== null && ranking.count > 0
    spacing: 4

    StatsSectionHeader {
        width: shelf.width
        title: shelf.title
        showAllKey: shelf.showAllKey
        onShowAllRequested: shelf.showAllRequested()
    }

    ListView {
        // No current row of the view's own, and its (invisible) highlight stays put: it
        // glided after a current row that rows coming in above it moved, a frame at a
        // time, so the window kept drawing for seconds after each scan.
        currentIndex: -1
        highlightFollowsCurrentItem: false
        width: shelf.width
        height: ControlRules.mediaCardHeight(118, Theme.textScale)
        orientation: ListView.Horizontal
        leftMargin: 16
        rightMargin: 16
        spacing: 12
        clip: true
        model: shelf.ranking

        delegate: Item {
            id: slot

            required property string entityId
            required property string storedName
            required property string cardSubtitle
            required property string artworkSeed
            required property string artworkPath
            required property string key

            width: card.width
            height: card.height

            MediaCard {
                id: card

                objectName: slot.key
                size: 118
                circle: shelf.circle
                playable: false
                artworkSeed: slot.artworkSeed
                artworkPath: slot.artworkPath
                subtitle: slot.cardSubtitle
                accessibleLabel: slot.storedName + ", " + slot.cardSubtitle
                titleContent: EntityNameText {
                    width: card.size
                    entityType: shelf.entityType
                    entityId: slot.entityId
                    originalName: slot.storedName
                    nameStyle: ControlStyles.mediaCardTitle
                    maximumLineCount: 2
                    horizontalAlignment: card.circle ? Text.AlignHCenter : Text.AlignLeft
                    Accessible.ignored: true
                }
                onOpened: shelf.opened(slot.entityId)
            }
        }
    }
}
