import QtQuick
import QtQuick.Layouts
import Lumora

// A settings row with a switch. While `toggleable`, a tap on the row or the switch
// reports toggled(!checked); otherwise the switch shows disabled and the row does not
// react. Row and switch are one node for assistive technology.
RowFrame {
    id: row

    property string title
    property string description
    property bool checked: false
    property bool toggleable: true

    signal toggled(bool checked)

    tappable: toggleable
    onTapped: row.toggled(!row.checked)

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: if (row.toggleable) row.toggled(!row.checked)

    implicitHeight: Math.max(Theme.settingsRowHeight, layout.implicitHeight + 2 * Theme.spacingS)

    RowLayout {
        id: layout
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Theme.spacingM

        TitleDescription {
            Layout.fillWidth: true
            title: row.title
            description: row.description
        }
        AppSwitch {
            objectName: "settings-switch"
            // The row takes every tap; the switch only shows the value.
            checked: row.checked
            enabled: row.toggleable
            focusPolicy: Qt.NoFocus
            Accessible.ignored: true

            MouseArea {
                anchors.fill: parent
                enabled: row.toggleable
                cursorShape: Qt.PointingHandCursor
                onClicked: row.toggled(!row.checked)
            }
        }
    }
}
