pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The narrow layout: the page above, the mini player (not on the settings pages), and
// the bottom bar of the four destinations.
Item {
    id: mobile
    objectName: "mobile-shell"

    readonly property Item pageSlot: pageSlot
    readonly property real bottomInset: bar.height + (mini.visible ? mini.height : 0)

    AppShellModel {
        id: shellModel
        width: mobile.width
        location: AppRouter.location
    }

    Item {
        id: pageSlot
        objectName: "page-slot"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: mini.visible ? mini.top : bar.top
    }

    MiniPlayer {
        id: mini
        visible: shellModel.miniPlayerShown
        onOpenFullPlayer: FullPlayerOpener.show()
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top
        height: implicitHeight
        // From its own file: a component of this (bound) file could be made only here.
        devicesButton: Qt.createComponent("MiniDevicesButton.qml")
    }

    Rectangle {
        id: bar
        objectName: "mobile-nav-bar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.navigationBarHeight
        color: Theme.surface

        Row {
            anchors.fill: parent

            Repeater {
                model: NavTargetsModel {}

                MobileNavDestination {
                    required property int targetIndex

                    objectName: "nav-destination-" + targetIndex
                    width: bar.width / 4
                    height: bar.height
                    selected: AppRouter.currentBranch === targetIndex
                    onClicked: shellModel.select(targetIndex)
                }
            }
        }
    }
}
