import QtQuick
import QtQuick.Controls
import Lumora

// "/settings": the list of settings pages in a narrow window, from 1024 px the two-pane
// frame with the first visible page selected.
Page {
    id: page

    required property pageRoute route

    readonly property bool twoPane: layout.isTwoPane(Window.width)

    objectName: "page-" + route.pageId
    background: null

    SettingsFrameModel {
        id: layout
    }

    Loader {
        anchors.fill: parent
        active: page.twoPane
        sourceComponent: SettingsTwoPane {
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.twoPane
        sourceComponent: SettingsListLayout {
        }
    }
}
