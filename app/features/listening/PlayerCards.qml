pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The player cards of one surface, one under the other with 12 px between two, each made
// for the current track (a card that takes a format gets the current one).
Column {
    id: column
    objectName: "player-cards"

    property alias surface: cardsModel.surface
    readonly property int count: cardsModel.cards.length

    PlayerCardsModel {
        id: cardsModel
    }

    Repeater {
        model: cardsModel.cards

        Loader {
            id: card

            required property var modelData

            width: column.width
            height: modelData.spacer ? cardsModel.spacing : item ? item.implicitHeight : 0
            source: modelData.view

            Binding {
                target: card.item
                property: "format"
                value: CurrentTrack.format
                when: card.item !== null && "format" in card.item
            }
        }
    }
}
