import QtQuick
import Lumora

// A settings page in the list layout: a frame whose header carries the title and no
// actions.
SettingsFrame {
    id: page

    property string title

    header: SettingsHeader {
        width: parent ? parent.width : 0
        title: page.title
    }
}
