import QtQuick
import QtQuick.Layouts
import Lumora

// One selectable option of the folder-playlist form: the title (primary when selected),
// a 13-pixel description and a check mark whose space stays when hidden.
Item {
    id: option

    property string title
    property string subtitle
    property bool selected: false

    signal tapped()

    implicitHeight: row.implicitHeight + 2 * Theme.spacingS
    implicitWidth: Theme.rowImplicitWidth

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected
    function accessiblePressAction() {
        option.tapped()
    }

    TapHandler {
        onTapped: option.tapped()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: Theme.spacingS
        anchors.bottomMargin: Theme.spacingS
        spacing: Theme.spacingM

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXxs
            Text {
                Layout.fillWidth: true
                text: option.title
                wrapMode: Text.Wrap
                font: Theme.text.titleMedium.font
                color: option.selected ? Theme.primary : Theme.textPrimary
            }
            Text {
                Layout.fillWidth: true
                text: option.subtitle
                wrapMode: Text.Wrap
                font: ControlStyles.optionDescription.font
                color: Theme.textSecondary
            }
        }
        MaterialIcon {
            name: "check"
            size: Theme.iconSizeM
            color: Theme.primary
            opacity: option.selected ? 1 : 0
        }
    }
}
