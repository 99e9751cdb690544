import QtQuick
import QtQuick.Controls
import Lumora

// The listening statistics of the chosen period: the controls, then the figures. Two
// columns from 1000 px (at most 1400 wide), else one at most 640 wide.
Page {
    id: page

    required property pageRoute route

    // The layout follows the window, not the space the shell leaves the page.
    readonly property bool wide: statsModel.isWide(page.Window.width)

    objectName: "page-" + route.pageId
    background: null

    StatsPageModel {
        id: statsModel
    }

    StatsFrame {
        anchors.fill: parent
        title: qsTrId("stats.title")
        maxWidth: statsModel.maxWidth(page.wide)

        Item {
            width: parent.width
            height: 8
        }
        StatsControls {
            objectName: "stats-controls"
            x: 16
            width: parent.width - 32
            stats: statsModel
            wide: page.wide
        }
        Item {
            width: parent.width
            height: 16
        }
        StatsContent {
            objectName: "stats-content"
            width: parent.width
            stats: statsModel
            wide: page.wide
        }
    }
}
