import QtQuick
import Lumora

// The devices sheet around its body. It closes when its model asks and reports the close
// to the model, then goes.
BottomSheet {
    id: sheet
    objectName: "devices-sheet-popup"

    required property DevicesSheetBodyModel model

    DevicesSheetBody {
        width: sheet.sheetWidth
        model: sheet.model
    }

    Connections {
        target: sheet.model
        function onCloseRequested() {
            sheet.close()
        }
    }

    onClosed: {
        sheet.model.closed()
        sheet.destroy()
    }

    Component.onCompleted: open()
    Component.onDestruction: model.release()
}
