import QtQuick
import QtQuick.Dialogs
import Lumora

// Shows the library flows' dialogs and sheets (LibraryDialogs) above every screen.
Item {
    id: layer
    objectName: "library-dialog-layer"

    Binding {
        target: LibraryDialogs
        property: "windowWidth"
        value: layer.width
        when: layer.width > 0
    }

    Component {
        id: nameDialog
        PlaylistNameDialog {}
    }
    Component {
        id: confirmDialog
        ConfirmDialog {}
    }
    Component {
        id: picker
        PlaylistPicker {}
    }
    Component {
        id: qualityClearDialog
        QualityClearDialog {}
    }
    Component {
        id: eqSaveSheet
        EqSaveSheet {}
    }
    Component {
        id: folderSheet
        FolderPlaylistSheet {}
    }
    Component {
        id: nameEdit
        NameEditSheet {}
    }
    Component {
        id: actionMenu
        ActionMenu {}
    }
    Component {
        id: lyricsOptions
        LyricsOptionsSheet {}
    }
    Component {
        id: sleepTimer
        SleepTimerSheet {}
    }
    Component {
        id: devicesSheet
        DevicesSheet {}
    }
    Component {
        id: queueSheet
        QueueSheet {}
    }
    Component {
        id: qualityScopeDialog
        QualityScopePickerDialog {}
    }
    Component {
        id: qualityScopeSheet
        QualityScopePickerSheet {}
    }
    Component {
        id: folderDialog
        FolderDialog {
            id: dialog
            // A FolderDialogRequest.
            required property var model
            objectName: "folder-dialog"
            title: model.title
            currentFolder: model.startFolder
            // Inside a folder without subfolders nothing is selected, and Open would stay
            // off for the very folder the user went into: it then picks that folder.
            onSelectedFolderChanged: dialog.pickCurrentWhenNoneSelected()
            onCurrentFolderChanged: dialog.pickCurrentWhenNoneSelected()
            function pickCurrentWhenNoneSelected() {
                if (dialog.model.picksCurrent(dialog.selectedFolder, dialog.currentFolder))
                    dialog.selectedFolder = dialog.currentFolder
            }
            onAccepted: {
                dialog.model.accept(dialog.selectedFolder)
                dialog.model.closed()
                dialog.destroy()
            }
            onRejected: {
                dialog.model.closed()
                dialog.destroy()
            }
            Component.onCompleted: open()
            Component.onDestruction: dialog.model.release()
        }
    }

    Component {
        id: lyricsFileDialog
        FileDialog {
            id: fileDialog
            // A LyricsFileDialogRequest.
            required property var model
            objectName: "lyrics-file-dialog"
            title: model.title
            nameFilters: model.nameFilters
            currentFolder: model.startFolder
            fileMode: FileDialog.OpenFile
            onAccepted: {
                fileDialog.model.accept(fileDialog.selectedFile)
                fileDialog.model.closed()
                fileDialog.destroy()
            }
            onRejected: {
                fileDialog.model.closed()
                fileDialog.destroy()
            }
            Component.onCompleted: open()
            Component.onDestruction: fileDialog.model.release()
        }
    }

    Component {
        id: saveFileDialog
        FileDialog {
            id: saveDialog
            // A SaveFileRequest.
            required property var model
            objectName: "save-file-dialog"
            title: model.title
            selectedFile: model.suggestedFile
            fileMode: FileDialog.SaveFile
            onAccepted: {
                saveDialog.model.accept(saveDialog.selectedFile)
                saveDialog.model.closed()
                saveDialog.destroy()
            }
            onRejected: {
                saveDialog.model.closed()
                saveDialog.destroy()
            }
            Component.onCompleted: open()
            Component.onDestruction: saveDialog.model.release()
        }
    }

    Connections {
        target: LibraryDialogs
        function onRequested(kind: string, model: DialogModel) {
            const views = {
                "playlistName": nameDialog,
                "confirm": confirmDialog,
                "devices": devicesSheet,
                "eqSave": eqSaveSheet,
                "playlistPicker": picker,
                "qualityScopeDialog": qualityScopeDialog,
                "qualityScopeSheet": qualityScopeSheet,
                "folderPlaylist": folderSheet,
                "nameEdit": nameEdit,
                "actionMenu": actionMenu,
                "sleepTimer": sleepTimer,
                "folderDialog": folderDialog,
                "lyricsFileDialog": lyricsFileDialog,
                "lyricsOptions": lyricsOptions,
                "qualityClear": qualityClearDialog,
                "queue": queueSheet,
                "saveFileDialog": saveFileDialog
            }
            const view = views[kind]
            if (view === undefined) {
                model.closed()
                model.release()
            }
            else
                view.createObject(layer, { model: model })
        }
    }
}
