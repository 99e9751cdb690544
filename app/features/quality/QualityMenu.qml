pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The page's menu: check every song again, or clear the scope's stored results. Both
// wait while the queue runs or is paused; clearing also needs up-to-date results.
IconButton {
    id: menuButton
    objectName: "quality-menu"

    required property QualityPageModel quality

    iconName: "more_vert"
    tooltip: qsTrId("quality.menu.more")
    onClicked: menu.open()

    // As wide as its longest line, opening leftwards from the button's end and kept
    // inside the window.
    AppMenu {
        id: menu
        objectName: "quality-menu-popup"
        x: menuButton.width - width
        width: Math.min(Math.max(280, recheckItem.implicitWidth, clearItem.implicitWidth),
                        (Window.window ? Window.window.width : 800) - 2 * margins)
        y: menuButton.height
        margins: Theme.spacingS

        background: Rectangle {
            implicitWidth: 280
            radius: Theme.radiusSmall
            color: Theme.surfaceHighOpaque
        }

        QualityMenuItem {
            id: recheckItem
            objectName: "quality-menu-recheck"
            title: qsTrId("quality.menu.recheck")
            subtitle: qsTrId("quality.menu.recheckSub")
            enabled: menuButton.quality.canRecheck
            onTriggered: menuButton.quality.recheckAll()
        }
        QualityMenuItem {
            id: clearItem
            objectName: "quality-menu-clear"
            title: qsTrId("quality.menu.clear")
            subtitle: qsTrId("quality.menu.clearSub")
            enabled: menuButton.quality.canClear
            onTriggered: menuButton.quality.clearChecked()
        }
    }
}
