import QtQuick
import Lumora
import QtQuick.Controls
import QtQuick.Controls.Material

// The application root: the routed content inside the glass host, the notices over it,
// then the full-window screens, dialogs and sheets above both. The host sizes, titles and
// shows the window.
ApplicationWindow {
    id: root
    objectName: "app-root"
    title: "Lumora"
    visible: false

    color: Theme.background
    font: Theme.text.bodyMedium.font

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    // What the style draws its menus and dialogs on: opaque at any background
    // transparency, so that the page never shows through them. The window and the pages
    // draw their own, see-through backgrounds.
    Material.background: Theme.surfaceHighOpaque
    Material.foreground: Theme.textPrimary

    GlassHost {
        anchors.fill: parent

        AppShell {
            id: shell
            anchors.fill: parent
            // Hidden, its per-frame work stops too.
            visible: AppRouter.shellShown && !overlays.coversShell
        }
    }

    DacVolumeOverlay {
        anchors.fill: parent
    }

    UsbNoticeListener {
        anchors.fill: parent
    }

    // Full-window pages the router shows outside the shell (developer pages, not found).
    Loader {
        id: outside
        objectName: "outside-page"
        anchors.fill: parent
        visible: !AppRouter.shellShown

        function show() {
            if (AppRouter.shellShown)
                outside.source = ""
            else
                outside.setSource(Qt.resolvedUrl(AppRouter.outsideRoute.component + ".qml"),
                                  { route: AppRouter.outsideRoute })
        }

        Component.onCompleted: show()

        Connections {
            target: AppRouter
            function onOutsideChanged() { outside.show() }
        }
    }

    // Notices float over the pages within the shell's main column, beneath the
    // full-window screens, sheets and dialogs opened over them, which they never cover.
    SnackBarHost {
        anchors.fill: parent
        bottomInset: shell.visible ? shell.bottomInset : 0
        leftInset: shell.visible ? shell.leftInset : 0
        rightInset: shell.visible ? shell.rightInset : 0
    }

    // A damaged library file is told once and stays told until dismissed, within the main
    // column and below the top bar, whose buttons and search field stay in reach; beneath
    // what opens over the pages, as the notices.
    LibraryDamageBanner {
        anchors.fill: parent
        visible: Screens.depth === 0
        topInset: shell.visible ? shell.topInset : 0
        leftInset: shell.visible ? shell.leftInset : 0
        rightInset: shell.visible ? shell.rightInset : 0
    }

    // Full-window screens, sheets and dialogs open here, above the shell. An opaque
    // screen over the whole window sets coversShell while it is open.
    Item {
        id: overlays
        objectName: "root-overlay"
        anchors.fill: parent

        readonly property bool coversShell: Screens.coversShell

        ScreenLayer {
            anchors.fill: parent
        }
    }

    // The library flows' dialogs and sheets.
    LibraryDialogLayer {
        anchors.fill: parent
    }

    // The shared sheets and the track menu, above the pages and full-window screens.
    SheetLayer {
        anchors.fill: parent
    }
}
