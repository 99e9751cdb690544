pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The narrow layout's full player: one scrolling page whose first screen (header, stage,
// the block of quality line, names, progress, controls and tools) fills the window but
// the bottom 72 px, where the lyrics card peeks in; the player cards follow. A downward
// pull over the first screen, above the progress bar, closes it (CloseDragArea). Once
// nothing plays any more it closes itself.
Rectangle {
    id: page
    objectName: "full-player"

    // The route that shows the page, which the pull drives.
    property FullPlayerRouteModel route: null
    readonly property alias scrollView: scroller

    // Asks the route's screen to close (the page never closes itself directly).
    signal closeRequested()

    color: Theme.backgroundOpaque

    function close() {
        page.closeRequested()
    }

    FullPlayerModel {
        id: model
    }

    readonly property bool trackGone: !CurrentTrack.hasTrack
    onTrackGoneChanged: page.closeOnceGone()
    Component.onCompleted: page.closeOnceGone()
    function closeOnceGone() {
        if (!page.trackGone)
            return
        // qmllint disable
        Qt.callLater(page.closeWithoutTrack)
        // qmllint enable
    }
    function closeWithoutTrack() {
        if (!CurrentTrack.hasTrack)
            page.close()
    }

    LyricsBackdrop {
        anchors.fill: parent
        visible: !page.trackGone
        colorFromArtwork: model.colorFromArtwork
    }

    CloseDragArea {
        id: pull
        objectName: "full-player-close-drag"
        anchors.fill: parent
        visible: !page.trackGone
        route: page.route
        scrollView: scroller
        progressBar: progress
        pageHeight: page.height
        onCloseRequested: page.close()

        Flickable {
            id: scroller
            objectName: "full-player-scroller"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: scroller.width

                PlayerFirstScreen {
                    id: firstScreen
                    objectName: "full-player-first-screen"
                    width: column.width
                    viewportHeight: scroller.height

                    FullPlayerHeader {
                        width: firstScreen.width
                        onCloseRequested: page.close()
                    }

                    PlayerStage {
                        objectName: "full-player-stage"
                        seed: CurrentTrack.artworkSeed
                        path: CurrentTrack.artworkPath
                    }

                    Column {
                        objectName: "full-player-rest"
                        width: firstScreen.width

                        Item { width: 1; height: 16 }
                        QualityLine {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 48
                            format: CurrentTrack.format
                        }
                        Item { width: 1; height: 14 }
                        FullPlayerTitleBlock {
                            x: 24
                            width: parent.width - 48
                        }
                        Item { width: 1; height: 18 }
                        PlayerProgress {
                            id: progress
                            x: 24
                            width: parent.width - 48
                        }
                        Item { width: 1; height: 12 }
                        PlayerControls {
                            x: 16
                            width: parent.width - 32
                        }
                        Item { width: 1; height: 16 }
                        FullPlayerBottomRow {
                            x: 16
                            width: parent.width - 32
                            onEditNames: model.editNames(CurrentTrack.trackId)
                        }
                    }
                }

                LyricsCard {
                    width: column.width
                }

                // No card: nothing, not even the padding.
                Item {
                    width: 1
                    height: cards.count > 0 ? 22 : 0
                }
                PlayerCards {
                    id: cards
                    objectName: "full-player-cards"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(560, column.width - 32)
                    surface: PlayerCardsModel.FullPlayer
                }
                Item {
                    width: 1
                    height: cards.count > 0 ? 32 : 0
                }
            }
        }
    }
}
