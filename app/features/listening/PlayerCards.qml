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

            // Set once the card exists: a Binding whose "when" asks the card for the
            // property loops as the value it writes is announced.
            onLoaded: {
                if ("format" in item)
                    item.format = Qt.binding(() => CurrentTrack.format)
            }
        }
    }
}
