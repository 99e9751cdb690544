import QtQuick
import Lumora

// The scope picker on narrower windows (LibraryDialogs' "qualityScopeSheet"): a bottom
// sheet taller than the usual half, at the picker's share of the window's height.
BottomSheet {
    id: sheet
    objectName: "quality-scope-sheet"

    required property QualityScopePickerModel model

    resizable: true
    heightFraction: sheet.model.sheetFraction
    minHeightFraction: sheet.model.sheetFraction
    maxHeightFraction: sheet.model.sheetFraction

    Item {
        width: sheet.sheetWidth
        height: sheet.fillHeight

        QualityScopePicker {
            anchors.fill: parent
            anchors.margins: Theme.spacingL
            anchors.topMargin: 0
            model: sheet.model
            fieldColor: Theme.surfaceHighest
        }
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
