import QtQuick

// Holds the routed content; draws what lies behind it when the window is transparent.
Item {
    id: host
    objectName: "glass-host"

    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
