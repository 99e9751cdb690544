pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The scrolling body of the lyrics screen: every line at its measured top, the sung line
// highlighted and kept a third down the view while playback runs, a tap on a line plays
// from it, and while the user scrolls away a centre guide offers to play from the line
// under it or to go back to the sung line.
Item {
    id: view

    // The lyrics to show (not empty), the current track's timing offset, whether the
    // user wants translations, and the lyrics text scale (0.8 .. 1.6).
    property LyricsDocument lyrics
    property int offsetMs: 0
    property bool showTranslation: false
    property real textScale: 1.0

    readonly property alias model: listModel

    FrameAnimation {
        running: listModel.shouldRun && view.visible
        onTriggered: listModel.tick()
    }

    Flickable {
        id: list
        objectName: "lyrics-list"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: listModel.contentHeight
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: listModel.scrolled(contentY, moving)
        onMovementStarted: follow.stop()
        onMovementEnded: listModel.scrollEnded()

        Repeater {
            model: listModel.rows

            // Through the view: inside a row, "listModel" names the row's own property.
            LyricsLineTile {
                x: view.model.sidePadding
                width: list.width - 2 * x
                listModel: view.model
            }
        }
    }

    NumberAnimation {
        id: follow
        objectName: "lyrics-follow"
        target: list
        property: "contentY"
        duration: 350
        easing.type: Easing.OutCubic
    }

    LyricsGuide {
        anchors.fill: parent
        visible: listModel.guideShown
        listModel: listModel
    }

    // Last, so that it goes last: the rows and the guide read it until they are gone.
    LyricsListModel {
        id: listModel
        lyrics: view.lyrics
        offsetMs: view.offsetMs
        showTranslation: view.showTranslation
        textScale: view.textScale
        viewportWidth: view.width
        viewportHeight: view.height
        systemTextScale: Theme.textScale
        fontFamily: Theme.fontFamily
        reducedMotion: Theme.reducedMotion
        tickerEnabled: view.visible

        onScrollRequested: (offset, animated) => {
            list.cancelFlick();
            follow.stop();
            if (animated) {
                follow.to = offset;
                follow.start();
            } else {
                list.contentY = offset;
            }
        }
    }
}
