import QtQuick
import Lumora

// A page's section heading: one line in the large title style, 16 px in, 22 px above
// and 8 px below.
Item {
    id: heading

    property string text

    implicitWidth: label.implicitWidth + 2 * Theme.spacingL
    implicitHeight: label.implicitHeight + Theme.sectionTitleSpacing + Theme.spacingS

    Accessible.role: Accessible.Heading
    Accessible.name: text

    Text {
        id: label
        x: Theme.spacingL
        y: Theme.sectionTitleSpacing
        width: heading.width - 2 * Theme.spacingL
        text: heading.text
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
