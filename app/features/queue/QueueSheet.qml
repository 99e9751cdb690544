import QtQuick
import Lumora

// The queue as a bottom sheet (LibraryDialogs' "queue"): the queue view, with its own
// grab handle, at 80 % of the window's height at first and dragged by its top between 40 %
// and 95 %; closed by its close control, Escape, Back or a press outside.
BottomSheet {
    id: sheet

    // A QueueSheetModel: a DialogModel, whose closed() and release() end it.
    required property var model

    objectName: "queue-sheet"
    showHandle: false
    resizable: true
    resizeStripHeight: Theme.inlineGap + 2 * Theme.dragHandleHeight

    QueueView {
        width: sheet.sheetWidth
        height: sheet.fillHeight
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
