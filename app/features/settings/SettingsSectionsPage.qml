import QtQuick
import QtQuick.Controls
import Lumora

// One settings page at its own location: its rows under its title, or from 1024 px the
// two-pane frame with this page selected.
Page {
    id: page

    required property pageRoute route

    readonly property string pageName: route.pageId.replace(/^settings\./, "")
    readonly property bool twoPane: frame.isTwoPane(Window.width)

    objectName: "page-" + route.pageId
    background: null

    SettingsFrameModel {
        id: frame
        pageName: page.pageName
    }

    // The Loaders' components cannot be bound in Qt 6.4; they read the page's ids.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: page.twoPane
        sourceComponent: SettingsTwoPane {
            pageName: page.pageName
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.twoPane
        sourceComponent: SettingsSubPage {
            title: frame.selectedTitle

            SettingsPageBody {
                pageName: page.pageName
            }
        }
    }
    // qmllint enable unqualified
}
