import QtQuick
import QtQuick.Layouts
import Lumora

// The header of a tab's root page: the logo, 8 px, the title on one line, then the
// action views it holds.
RowLayout {
    id: header

    property string title
    default property alias actions: trailing.data

    spacing: Theme.spacingS

    HeaderLogo {
        Layout.leftMargin: Theme.spacingL
        Layout.topMargin: Theme.spacingS
        Layout.bottomMargin: Theme.spacingS
    }
    Text {
        Layout.fillWidth: true
        text: header.title
        font: Theme.text.headlineMedium.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Row {
        id: trailing
        Layout.rightMargin: Theme.spacingS
    }
}
