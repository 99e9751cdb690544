import QtQuick
import QtQuick.Controls
import Lumora

// The frame of the library flows' dialogs: a centred dialog of at most maxWidth with the
// dialog radius from 600 pixels of window width, else a sheet along the bottom. It closes
// when its model asks and reports the close to the model, then goes.
Popup {
    id: popup

    // The dialog's model (a DialogModel).
    required property var dialogModel
    property real maxWidth: Theme.dialogWidthLarge
    property real maxHeight: parent ? parent.height - 2 * Theme.spacingXl : 800
    readonly property bool asSheet: LibraryDialogs.mobile

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: Theme.spacingL
    width: asSheet ? (parent ? parent.width : 400) : Math.min(maxWidth, (parent ? parent.width : 400) - 2 * Theme.spacingL)
    height: Math.min(implicitHeight, maxHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (asSheet ? parent.height - height : (parent.height - height) / 2) : 0

    Overlay.modal: Rectangle {
        color: Theme.barrier
    }

    background: Rectangle {
        color: Theme.surfaceHighOpaque
        radius: popup.asSheet ? Theme.radiusSheet : Theme.radiusDialog
    }

    Connections {
        target: popup.dialogModel
        function onCloseRequested() {
            popup.close()
        }
    }

    onClosed: {
        popup.dialogModel.closed()
        popup.destroy()
    }

    Component.onCompleted: open()
    Component.onDestruction: dialogModel.release()
}
