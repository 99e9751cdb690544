import QtQuick
import QtQuick.Controls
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

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    HoverTip {
        id: tip
        hovered: toggle.hovered
        pressed: toggle.pressed
        text: toggle.label
    }
    ToolTip.visible: tip.shown
    ToolTip.text: label
    ToolTip.delay: Theme.tooltipDelay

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
