pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Lumora

// Shows a FileDialogRequest: the desktop's own folder or file dialog where Qt has one,
// else the program's FileChooserDialog. Qt's dialog opens without a parent window, so
// that Qt opens only a dialog of the desktop's own (its built-in stand-in needs a window
// and stays shut); where none opened, the chooser shows instead and answers by itself.
Item {
    id: host

    required property FileDialogRequest model
    // The request as the dialog model every dialog answers through.
    readonly property var dialogModel: model
    property bool desktopShown: false

    visible: false

    // A picked URL answers the request (an empty one is a cancel), then this goes.
    function finish(picked: url) {
        host.model.accept(picked)
        host.dialogModel.closed()
        host.destroy()
    }

    Component {
        id: folderDialog
        FolderDialog {
            id: folder
            onAccepted: host.finish(folder.selectedFolder)
            onRejected: host.finish("")
        }
    }
    Component {
        id: fileDialog
        FileDialog {
            id: file
            onAccepted: host.finish(file.selectedFile)
            onRejected: host.finish("")
        }
    }
    Component {
        id: chooser
        FileChooserDialog {}
    }

    Component.onCompleted: {
        const request = host.model
        const settings = {
            title: request.title,
            currentFolder: request.startFolder,
            acceptLabel: request.acceptLabel,
            rejectLabel: request.rejectLabel
        }
        let desktop
        if (request.mode === FileDialogRequest.PickFolder) {
            desktop = folderDialog.createObject(host, settings)
        } else {
            settings.nameFilters = request.nameFilters
            settings.fileMode = request.mode === FileDialogRequest.SaveFile ? FileDialog.SaveFile
                                                                            : FileDialog.OpenFile
            if (request.mode === FileDialogRequest.SaveFile)
                settings.selectedFile = request.suggestedFile
            desktop = fileDialog.createObject(host, settings)
        }
        desktop.parentWindow = null
        desktop.open()
        if (desktop.visible) {
            host.desktopShown = true
            return
        }
        // The chooser answers and lets the request go; this goes with it, unless the
        // window took both down first (closed with the chooser open).
        const shown = chooser.createObject(host.parent, { model: request })
        shown.closed.connect(() => {
            if (host)
                Qt.callLater(host.destroy)
        })
    }
    Component.onDestruction: {
        if (host.desktopShown)
            host.dialogModel.release()
    }
}
