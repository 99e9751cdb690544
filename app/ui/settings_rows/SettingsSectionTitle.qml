import QtQuick
import Lumora

// A settings page's section heading: the large title style, wrapping, 16 px in, 24 px
// above and 8 px below.
Item {
    id: heading

    property string text

    implicitWidth: label.implicitWidth + 2 * Theme.spacingL
    implicitHeight: label.implicitHeight + Theme.spacingXl + Theme.spacingS

    Accessible.role: Accessible.Heading
    Accessible.name: text

    Text {
        id: label
        x: Theme.spacingL
        y: Theme.spacingXl
        width: heading.width - 2 * Theme.spacingL
        text: heading.text
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
