import QtQuick
import QtQuick.Layouts
import Lumora

// A settings row that leads to another page: title and description, the current value
// (one line, at most half the window wide) and a chevron; a tap anywhere reports tapped().
// Assistive technology reads it as one button named by its title and current value, and
// described by its description.
RowFrame {
    id: row

    property string title
    property string value
    property string description

    tappable: true
    accessibleName: ControlRules.spokenName([title, value])

    Accessible.description: description

    implicitHeight: Math.max(Theme.settingsRowHeight, layout.implicitHeight + 2 * Theme.spacingS)

    RowLayout {
        id: layout
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 0

        TitleDescription {
            Layout.fillWidth: true
            title: row.title
            description: row.description
        }
        Text {
            objectName: "settings-nav-value"
            visible: row.value !== ""
            Layout.leftMargin: Theme.spacingM
            Layout.maximumWidth: row.Window.width / 2
            text: row.value
            font: ControlStyles.settingsValue.font
            color: Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        EntityRowChevron {
        }
    }
}
