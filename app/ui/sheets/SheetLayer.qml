pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// Shows what the sheet host (`Sheets`) asks for: action and choice sheets, the track
// menu popup and the track information sheet, each made when asked and let go once it
// has closed. One layer, at the window's root, above the pages; it keeps the host's
// window width current (the track menu's form depends on it).
Item {
    id: layer

    objectName: "sheet-layer"

    Binding {
        target: Sheets
        property: "windowWidth"
        value: layer.width
    }

    signal closeAll()

    function showOn(component: Component, properties: var) {
        const shown = component.createObject(layer, properties)
        if (!shown)
            return
        layer.closeAll.connect(shown.close)
        shown.closed.connect(() => {
            // A popup still open when its window goes closes as the window's overlay is
            // torn down, when it is itself already being destroyed: nothing is left to
            // call on it then.
            if (typeof shown.destroy === "function")
                shown.destroy()
        })
        shown.open()
    }

    // What was open belongs to the page that was left.
    Connections {
        target: AppRouter
        function onLocationChanged() { layer.closeAll() }
    }

    Connections {
        target: Sheets

        function onActionSheetRequested(sheet: ActionSheetModel, header: sheetHeader) {
            layer.showOn(actionSheet, { model: sheet, header: header })
        }
        function onChoiceSheetRequested(sheet: ChoiceSheetModel) {
            layer.showOn(choiceSheet, { model: sheet })
        }
        function onTrackMenuRequested(menu: TrackMenuModel, position: point, hasPosition: bool) {
            layer.showOn(trackMenu, { model: menu, position: position, hasPosition: hasPosition })
        }
        function onTrackInfoSheetRequested(trackId: string, onNavigate: SheetAction) {
            layer.showOn(trackInfo, { trackId: trackId, navigateAction: onNavigate })
        }
    }

    Component {
        id: actionSheet
        ActionSheetView {}
    }
    Component {
        id: choiceSheet
        ChoiceSheetView {}
    }
    Component {
        id: trackMenu
        TrackMenuPopup {}
    }
    Component {
        id: trackInfo
        TrackInfoSheet {}
    }
}
