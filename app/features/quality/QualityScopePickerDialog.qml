import QtQuick
import QtQuick.Controls
import Lumora

// The scope picker on wide windows (LibraryDialogs' "qualityScopeDialog"): a centred dialog
// of at most the picker's width and height. It closes when its model asks, reports the
// close to the model, then goes.
Popup {
    id: dialog
    objectName: "quality-scope-dialog"

    required property QualityScopePickerModel model

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: Theme.spacingL
    width: Math.min(dialog.model.dialogWidth, (parent ? parent.width : 400) - 2 * Theme.spacingL)
    height: Math.min(dialog.model.dialogHeight, (parent ? parent.height : 400) - 2 * Theme.spacingL)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    Overlay.modal: Rectangle {
        color: Theme.barrier
    }

    background: Rectangle {
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusDialog
    }

    QualityScopePicker {
        anchors.fill: parent
        model: dialog.model
    }

    Connections {
        target: dialog.model
        function onCloseRequested() {
            dialog.close()
        }
    }

    onClosed: {
        dialog.model.closed()
        dialog.destroy()
    }

    Component.onCompleted: open()
    Component.onDestruction: dialog.model.release()
}
