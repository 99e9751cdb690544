import QtQuick
import Lumora

// Holds the routed content. While the window's colours are see-through and the host
// has no glass of its own, the in-app backdrop is drawn behind the content.
Item {
    id: host
    objectName: "glass-host"

    default property alias content: holder.data

    GlassHostModel {
        id: glass
    }

    GlassBackdrop {
        anchors.fill: parent
        visible: glass.backdropShown
        blur: glass.blur
    }

    Item {
        id: holder
        objectName: "glass-content"
        anchors.fill: parent
    }
}
