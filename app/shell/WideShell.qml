import QtQuick
import Lumora

// The wide layout: the sidebar, the content card with the top bar and the page (or the
// listening-mode player), the right panel docked or floating, and the player bar. What
// shows where is decided by WideShellModel. The mouse's back and forward buttons move
// through the history wherever they are pressed in it.
HistoryButtons {
    id: wide
    objectName: "wide-shell"

    readonly property int screenSize: Theme.screenSizeFor(width)
    readonly property Item pageSlot: pageSlot
    readonly property real bottomInset: playerBar.visible ? playerBar.height : 0
    // How far down the top bar (history buttons, search field) reaches in the window.
    readonly property real topInset: layout.listeningMode ? 0 : content.y + topBar.height
    // The main column (the content's place between the sidebar and the docked panel).
    readonly property real mainLeft: layout.contentX
    readonly property real mainWidth: layout.contentWidth

    function focusSearch() {
        topBar.focusSearch()
    }

    WideShellModel {
        id: layout
        screenSize: wide.screenSize
        availableWidth: row.width
    }

    Item {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: playerBar.visible ? playerBar.top : parent.bottom

        Sidebar {
            id: sidebar
            x: layout.sidebarX
            y: Theme.spacingS
            width: layout.sidebarShownWidth
            height: row.height - 2 * Theme.spacingS
            expandedWidth: layout.sidebarWidth
            collapsed: layout.sidebarCollapsed
            currentIndex: AppRouter.currentBranch
            collapseToggle: layout.collapseToggle
            onSelect: index => layout.select(index)
            onToggleCollapse: layout.toggleSidebar()
        }

        ResizeHandle {
            objectName: "sidebar-resize-handle"
            visible: layout.sidebarHandle
            x: layout.sidebarHandleX
            height: row.height
            label: qsTrId("shell.sidebar.resize")
            onDragged: dx => layout.sidebarDrag(dx)
            onDragEnded: layout.sidebarDragEnd()
        }

        // The content's place: the card with the top bar and the page, or in its stead
        // the listening-mode player.
        Item {
            id: content
            x: layout.contentX
            y: Theme.spacingS
            width: layout.contentWidth
            height: row.height - 2 * Theme.spacingS

            Rectangle {
                objectName: "content-card"
                anchors.fill: parent
                visible: !layout.listeningMode
                color: Theme.surface
                radius: Theme.radiusMedium
                clip: true

                TopBarScope {
                    objectName: "top-bar-scope"
                    anchors.fill: parent
                    searchField: topBar.searchInput

                    // Before the page for Tab, as it reads; drawn over it.
                    TopBar {
                        id: topBar
                        z: 1
                        width: parent.width
                    }

                    // The page scrolls inside its own place: what moves past its top is
                    // cut off there and neither covers the bar nor takes its clicks.
                    Item {
                        id: pageSlot
                        objectName: "page-slot"
                        anchors.top: topBar.bottom
                        anchors.bottom: parent.bottom
                        width: parent.width
                        clip: true
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: layout.listeningMode
                sourceComponent: ListeningModeBody {}
            }
        }

        ResizeHandle {
            objectName: "panel-resize-handle"
            visible: layout.dockedPanel
            x: layout.panelHandleX
            height: row.height
            label: qsTrId("shell.panel.resize")
            onDragged: dx => layout.panelDrag(dx)
            onDragEnded: layout.panelDragEnd()
        }

        RightPanel {
            id: dockedPanel
            objectName: "docked-panel"
            visible: layout.dockedPanel
            open: layout.dockedPanel
            x: layout.panelX
            y: Theme.spacingS
            width: layout.panelWidth
            height: row.height - 2 * Theme.spacingS
            mode: layout.panelMode
            onClose: layout.closePanel()
        }

        // The panel floating over the page, with a scrim that closes it.
        OverlayPanel {
            anchors.fill: parent
            open: layout.overlayPanel
            panelWidth: layout.overlayPanelWidth
            cardX: layout.overlayPanelX
            cardHiddenX: layout.overlayPanelHiddenX
            mode: layout.panelMode
            onClose: layout.closePanel()
        }
    }

    PlayerBar {
        id: playerBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: implicitHeight
        visible: layout.playerBar
    }
}
