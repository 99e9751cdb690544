import QtQuick
import Lumora

// Paints a raised rectangle (8-px corners) behind its child while the pointer is over it;
// the child sits `inset` in on every side:  HoverFrame { inset: 8; MediaCard { … } }
Item {
    id: frame

    property real inset: Theme.spacingS
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * inset
    implicitHeight: holder.childrenRect.height + 2 * inset

    HoverHandler {
        id: hover
    }
    Rectangle {
        objectName: "hover-frame-fill"
        anchors.fill: parent
        radius: Theme.radiusMedium
        color: Theme.surfaceHigh
        visible: hover.hovered
    }
    Item {
        id: holder

        anchors.fill: parent
        anchors.margins: frame.inset
    }
}
