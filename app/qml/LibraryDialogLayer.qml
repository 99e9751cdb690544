import QtQuick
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
    // The folder dialog, the lyrics file dialog and the save dialog.
    Component {
        id: fileDialog
        PlatformFileDialog {}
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
                "folderDialog": fileDialog,
                "lyricsFileDialog": fileDialog,
                "lyricsOptions": lyricsOptions,
                "qualityClear": qualityClearDialog,
                "queue": queueSheet,
                "saveFileDialog": fileDialog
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
