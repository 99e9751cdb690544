import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora

// One view-mode button of the wide library sort row: 30 × 30, an 18-px icon, raised when
// selected:  ViewToggle { label: qsTrId("library.view.grid"); icon: "grid_view"; selected: … }
T.AbstractButton {
    id: toggle

    property string label
    property string iconName
    property bool selected: false

    implicitWidth: 30
    implicitHeight: 30
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    ToolTip.visible: hovered
    ToolTip.text: label
    ToolTip.delay: Theme.tooltipDelay

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 4
        color: toggle.selected ? Theme.surfaceHigh : "transparent"
    }
    contentItem: Item {
        MaterialIcon {
            anchors.centerIn: parent
            name: toggle.iconName
            size: 18
            color: toggle.selected ? Theme.textPrimary : Theme.textSecondary
        }
    }
}
