import QtQuick
import Lumora

// A track row's drag handle (TrackDragHandle), made only while `active`: most lists
// reorder by a long press on the row, or not at all.
// Qt 6.4 makes no bound component through a Loader, so this file is not bound.
Loader {
    id: slot

    // The row the handle reorders.
    property int index
    property bool longPressToDrag: false

    signal began(real sceneY)
    signal moved(real sceneY)
    signal ended()

    active: false
    visible: active
    sourceComponent: Component {
        TrackDragHandle {
            // qmllint disable unqualified
            index: slot.index
            longPressToDrag: slot.longPressToDrag
            onBegan: (sceneY) => slot.began(sceneY)
            onMoved: (sceneY) => slot.moved(sceneY)
            onEnded: slot.ended()
            // qmllint enable unqualified
        }
    }
}
