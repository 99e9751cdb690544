import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The root window. The host sizes, titles and shows it.
ApplicationWindow {
    id: root
    objectName: "app-root"
    title: "Lumora"
    visible: false

    Material.theme: Material.Dark
    Material.accent: Material.Teal

    Item {
        id: shell
        objectName: "app-shell"
        anchors.fill: parent
    }
}
