import QtQuick
import Lumora

// The queue as a bottom sheet (LibraryDialogs' "queue"): the queue view at 80 % of the
// window's height, closed by its close control, Escape, Back or a press outside.
BottomSheet {
    id: sheet

    // A QueueSheetModel: a DialogModel, whose closed() and release() end it.
    required property var model

    objectName: "queue-sheet"

    QueueView {
        width: sheet.sheetWidth
        height: Math.max(0, (sheet.parent ? sheet.parent.height : 800) * 0.8
                            - Theme.dragHandleHeight - 2 * Theme.dragHandleMargin - Theme.spacingS)
        grabHandle: false
        onCloseRequested: sheet.model.close()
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
    Component.onDestruction: sheet.model.release()
}
