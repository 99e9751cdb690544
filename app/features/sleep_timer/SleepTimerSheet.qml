import QtQuick
import Lumora

// The sleep timer's modal sheet around its body. It closes when its model asks and
// reports the close to the model, then goes.
BottomSheet {
    id: sheet
    objectName: "sleep-timer-sheet"

    required property SleepTimerSheetBodyModel model

    SleepTimerSheetBody {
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
