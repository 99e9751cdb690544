import QtQuick
import Lumora

// One view-mode button of the wide library sort row: 30 × 30, an 18-px icon, raised when
// selected:  ViewToggle { label: qsTrId("library.view.grid"); icon: "grid_view"; selected: … }
AppAbstractButton {
    id: toggle

    property string label
    property string iconName
    property bool selected: false

    implicitWidth: Theme.viewToggleSize
    implicitHeight: Theme.viewToggleSize
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    accessibleName: label
    accessibleCheckable: true
    accessibleChecked: selected
    checked: selected

    tooltip: toggle.label

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: Theme.radiusSmall
        color: toggle.selected ? Theme.surfaceHigh : "transparent"
    }
    contentItem: Item {
        MaterialIcon {
            anchors.centerIn: parent
            name: toggle.iconName
            size: Theme.iconSizeXs
            color: toggle.selected ? Theme.textPrimary : Theme.textSecondary
        }
    }
}
