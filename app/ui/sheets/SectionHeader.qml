import QtQuick
import QtQuick.Layouts
import Lumora

// A section heading of a choice sheet: the title in capitals and, at the end of the same
// line, the optional note.
RowLayout {
    id: header

    property string title
    property string note

    Accessible.role: Accessible.Heading
    Accessible.name: title

    Text {
        Layout.fillWidth: true
        text: header.title
        font: ControlStyles.sectionHeader.font
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Text {
        visible: header.note !== ""
        text: header.note
        font: ControlStyles.sectionNote.font
        color: Theme.textSecondary
    }
}
