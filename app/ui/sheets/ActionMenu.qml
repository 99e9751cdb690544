pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// An action menu of the library flows: a sheet with its header, or a popup menu at the
// position it was opened at. The picked action runs once the menu has closed.
FlowPopup {
    id: menu
    objectName: "action-menu"

    required property ActionMenuModel model
    dialogModel: model
    maxWidth: model.popup ? 280 : Theme.dialogWidthLarge
    padding: model.popup ? Theme.spacingXs : Theme.spacingL
    x: model.popup && parent ? Math.min(model.position.x, parent.width - width) : (parent ? (parent.width - width) / 2 : 0)
    y: model.popup && parent ? Math.min(model.position.y, parent.height - height) : (parent ? (asSheet ? parent.height - height : (parent.height - height) / 2) : 0)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ActionSheetHeader {
            Layout.fillWidth: true
            visible: !menu.model.popup && menu.model.headerIcon === ""
            title: menu.model.title
            subtitle: menu.model.subtitle
        }
        ActionSheetHeader {
            objectName: "action-menu-header-icon"
            Layout.fillWidth: true
            visible: !menu.model.popup && menu.model.headerIcon !== ""
            title: menu.model.title
            subtitle: menu.model.subtitle
            leading: MaterialIcon {
                name: menu.model.headerIcon
                size: Theme.iconSizeXl
                color: Theme.primary
            }
        }

        // The rows: one list for the keys, round from end to end.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            FocusGroup.list: true
            FocusGroup.wraps: true

            Repeater {
                model: menu.model.actions

                delegate: ActionRow {
                    required property int index
                    required property var model

                    objectName: model.key
                    Layout.fillWidth: true
                    implicitHeight: menu.model.popup ? Theme.menuItemHeight : Theme.actionRowHeight
                    iconName: model.icon
                    label: model.label
                    marked: model.highlighted
                    onChosen: menu.model.actions.pick(index)
                }
            }
        }
    }
}
