import QtQuick
import Lumora

// Listening mode in the page's place: the stage in its card and, from 1100 px of window,
// the side panel docked beside it. Crossing that width builds the stage anew, so a
// narrow stage always starts with its overlay panel closed.
Item {
    id: body
    objectName: "listening-mode-body"

    readonly property bool wide: ListeningRules.wide(Window.width)

    Loader {
        anchors.fill: parent
        sourceComponent: body.wide ? wideLayout : narrowLayout
    }

    Component {
        id: wideLayout

        Item {
            ListeningStage {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: docked.left
                anchors.rightMargin: Theme.spacingS
                wide: true
            }

            ListeningPanel {
                id: docked
                objectName: "listening-panel-docked"
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                width: ListeningRules.panelWidth
            }
        }
    }

    Component {
        id: narrowLayout

        ListeningStage {
            wide: false
        }
    }
}
