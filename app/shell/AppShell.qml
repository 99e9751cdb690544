import QtQuick
import Lumora

// The frame around every page of the four tabs: below 600 logical pixels the narrow
// layout (bottom bar, mini player), from there the wide one (sidebar, top bar, right
// panel, player bar). Both show the same page stacks, so switching keeps every tab's
// pages.
Item {
    id: shell
    objectName: "app-shell"

    readonly property bool wide: model.wide
    readonly property int screenSize: model.screenSize
    // How much of the window's bottom the layout's bars take (notices float above it).
    readonly property WideShell wideShell: wideLayout.item as WideShell
    readonly property MobileShell mobileShell: narrowLayout.item as MobileShell
    readonly property real bottomInset: wideShell ? wideShell.bottomInset
                                                  : mobileShell ? mobileShell.bottomInset : 0
    // How much of the window's top the layout's bar takes (the wide layout's top bar).
    readonly property real topInset: wideShell ? wideShell.topInset : 0
    // What lies beside the main column on each side (notices keep within the column).
    readonly property real leftInset: wideShell ? wideShell.mainLeft : 0
    readonly property real rightInset: wideShell ? width - wideShell.mainLeft - wideShell.mainWidth
                                                 : 0

    // Moves the keyboard focus into the top search field (wide layout only).
    function focusSearch() {
        if (shell.wideShell)
            shell.wideShell.focusSearch()
    }

    AppShellModel {
        id: model
        width: shell.width
        location: AppRouter.location
    }

    ShellKeys {
        wide: model.wide
        onSearchFocusRequested: shell.focusSearch()
    }

    // Enter presses focused buttons; Tab goes through lists in order and shows what it
    // focuses; the focus follows the pages shown.
    KeyboardFocus {
        id: focusKeys
    }

    // The page stacks of the four tabs; the layout on screen gives them their place.
    Item {
        id: branches
        objectName: "branch-stacks"
        parent: shell.wideShell ? shell.wideShell.pageSlot
                                : shell.mobileShell ? shell.mobileShell.pageSlot : shell
        anchors.fill: parent

        Repeater {
            model: 4
            onItemAdded: (index, item) => (item as BranchStack).keyboardFocus = focusKeys

            BranchStack {
                required property int index

                anchors.fill: parent
                branch: index
            }
        }
    }

    PlayerShortcuts {
        anchors.fill: parent

        Loader {
            id: wideLayout
            anchors.fill: parent
            active: model.wide
            sourceComponent: WideShell {}
        }

        Loader {
            id: narrowLayout
            anchors.fill: parent
            active: !model.wide
            sourceComponent: MobileShell {}
        }
    }
}
