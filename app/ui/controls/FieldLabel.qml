import QtQuick
import Lumora

// The label above a text field ("Playlist name"): stays when the field holds text, unlike
// the field's placeholder.
Text {
    font: Theme.text.labelMedium.font
    color: Theme.textSecondary
    wrapMode: Text.Wrap
}
