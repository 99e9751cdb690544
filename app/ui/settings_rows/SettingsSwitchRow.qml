import QtQuick
import QtQuick.Layouts
import Lumora

// A settings row with a switch showing `checked`. While `toggleable`, a tap on the row or
// the switch, its keys or assistive technology's toggle report switched(!checked);
// otherwise the switch shows disabled, the row does not react, and assistive technology
// reads it as disabled, with no action. Row and switch are one checkable button for
// assistive technology, named by the title.
RowFrame {
    id: row

    property string title
    property string description
    property bool toggleable: true

    signal switched(bool checked)

    tappable: toggleable
    enabled: toggleable
    accessibleName: title
    onTapped: row.switched(!row.checked)

    accessibleCheckable: true
    // A switch even while it cannot change (then disabled), not a group.
    accessibleRole: Accessible.Button
    Accessible.description: description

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
                onClicked: row.switched(!row.checked)
            }
        }
    }
}
