pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The track menu of wider windows: a popup menu at a point of the window (its centre
// without one), one 48 px entry per action, the 20 px icon before the label. The chosen
// action runs once the menu has closed, and only while the view that opened it lives
// (the model goes with it).
AppMenu {
    id: menu

    required property TrackMenuModel model
    required property point position
    required property bool hasPosition

    property int chosen: -1

    objectName: "track-menu-popup"
    parent: Overlay.overlay
    modal: true
    dim: false
    margins: Theme.spacingS
    width: Theme.menuWidth

    background: Rectangle {
        implicitWidth: Theme.menuWidth
        color: Theme.surfaceHighOpaque
        radius: Theme.radiusMedium
    }
    x: parent ? (hasPosition ? position.x : parent.width / 2) : 0
    y: parent ? (hasPosition ? position.y : parent.height / 2) : 0

    onClosed: {
        if (menu.chosen >= 0 && menu.model)
            menu.model.trigger(menu.chosen)
        menu.chosen = -1
    }

    Repeater {
        model: menu.model

        delegate: AppMenuItem {
            id: entry

            required property int index
            required property string label
            required property var model
            required property string key

            objectName: key !== "" ? "menu-" + key : "menu-" + index
            text: label
            onTriggered: menu.chosen = entry.index

            contentItem: Row {
                spacing: Theme.spacingM
                leftPadding: Theme.spacingXs

                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: entry.model.icon
                    outlined: entry.model.iconOutlined
                    size: Theme.iconSizeS
                    color: Theme.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.label
                    font: Theme.text.bodyMedium.font
                    color: Theme.textPrimary
                }
            }
        }
    }
}
