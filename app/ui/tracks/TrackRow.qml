pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// One track of a list, one list row high: the position (or, for the current track, the
// playing bars), the cover, the two name lines with the quality badge (or `badge`), the
// album and the duration when the list asks for columns and the row is at least 720 px
// wide, then the playing bars, the more-actions button and the drag handle where asked.
//
// Activation (a tap; a double click in desktop windows; Enter or Space; the assistive
// press) reports activationOverridden() when overrideActivation is set, else
// activateRequested(): the list passes it to its model's activate(), which decides what
// the row does (TrackListModel: nothing for a missing track, play and pause for the
// current one, else play from here). A secondary click, and a long press unless the row
// drags by long press, open the track menu; so do the Menu key and Shift+F10 while the row
// has the focus, at the row's end.
//
// The data properties carry the track list model's role names, so the row is a list's
// delegate as it stands. A missing track leaves an empty row of full height.
// The parts are plain items, hidden where the list does not ask for them; only the
// playing bars and the drag handle, which few rows show, are made on demand (in files of
// their own: Qt 6.4 makes no bound component through a Loader).
KeyboardActivatable {
    id: row

    required property int index
    required property string key
    required property string trackId
    required property int position
    required property bool missing
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property string tooltipText
    required property string accessibleLabel
    required property string albumText
    required property real durationMs
    required property string artworkSeed
    required property string artworkPath
    required property audioFormat format

    // The element key when the list gives its own (a queue's "row-" + uid).
    property string explicitKey
    property bool showPositionNumber: false
    property bool showColumns: false
    // With a playlist id the menu gets it and the row's index.
    property string playlistId
    property bool dragByLongPress: false
    property bool dragHandle: false
    // The handle's drag waits for a long press (as on touch screens) or starts as the
    // pointer moves.
    property bool dragHandleLongPress: !desktop
    property bool moreButton: false
    property bool indicatorBeforeTitle: false
    // In place of the quality badge before the artists line.
    property Component badge: null
    // When set, activation only reports activationOverridden().
    property bool overrideActivation: false
    property int windowClass: Theme.screenSizeFor(Window.width)
    // Drawn raised, on an opaque surface: the row being dragged.
    property bool lifted: false

    readonly property bool current: playStatus !== TrackListModel.NotCurrent
    readonly property bool desktop: windowClass === Theme.Desktop
    readonly property bool columnsShown: showColumns && ControlRules.trackRowShowsColumns(width)

    // Activated: the list asks its model's activate() for this row.
    signal activateRequested()
    // Activation, with overrideActivation set.
    signal activationOverridden()
    // A reorder drag of this row, in window coordinates.
    signal reorderBegan(real sceneY)
    signal reorderMoved(real sceneY)
    signal reorderEnded()

    objectName: explicitKey !== "" ? explicitKey : key
    implicitWidth: Theme.trackRowImplicitWidth
    implicitHeight: Theme.listRowExtent
    tabStop: !missing
    accessibleName: accessibleLabel

    // One button, selected while it plays or is paused, whose press plays it as a click does.
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.ignored: missing

    onActivated: row.activate()
    onMenuRequested: row.openMenu(row.mapToItem(null, row.width - Theme.spacingL, row.height))

    function activate() {
        if (row.overrideActivation)
            row.activationOverridden()
        else
            row.activateRequested()
    }

    function openMenu(scenePosition: point) {
        Sheets.showTrackMenu(row, row.trackId, {
            position: scenePosition,
            playlistId: row.playlistId,
            playlistIndex: row.playlistId !== "" ? row.index : -1
        })
    }

    Rectangle {
        anchors.fill: parent
        visible: row.lifted
        color: Theme.surfaceHighOpaque
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.hoverOverlay
        opacity: hover.hovered && !row.missing ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: ControlStyles.hoverDuration }
        }
    }

    HoverHandler {
        id: hover
    }

    // Beneath the pointer area: a handler above it would take the left press for its long
    // press, and the area would never see a click. Below, it still sees the press.
    TrackContextMenuRegion {
        anchors.fill: parent
        enabled: !row.missing
        trackId: row.trackId
        playlistId: row.playlistId
        playlistIndex: row.index
        longPress: !row.dragByLongPress
    }

    MouseArea {
        id: pointer

        property bool dragging: false

        anchors.fill: parent
        enabled: !row.missing
        acceptedButtons: Qt.LeftButton
        preventStealing: dragging

        function sceneY(mouse: MouseEvent): real {
            return pointer.mapToItem(null, mouse.x, mouse.y).y
        }

        onClicked: if (!row.desktop) row.activate()
        onDoubleClicked: if (row.desktop) row.activate()
        // Handled even when it starts nothing, so that a long press is never a click.
        onPressAndHold: (mouse) => {
            if (row.dragByLongPress) {
                dragging = true
                row.reorderBegan(sceneY(mouse))
            }
        }
        onPositionChanged: (mouse) => {
            if (dragging)
                row.reorderMoved(sceneY(mouse))
        }
        onReleased: finish()
        onCanceled: finish()

        function finish() {
            if (!dragging)
                return
            dragging = false
            row.reorderEnded()
        }
    }

    Item {
        id: content

        readonly property real startPadding: Theme.spacingL
        // Wide enough for any track's time, so that the album column lines up from row to row.
        readonly property real durationWidth: ControlRules.trackDurationWidth(
                                                  Theme.listText.bodySmall.font)
        readonly property real endPadding: row.moreButton || row.dragHandle ? Theme.spacingXs
                                                                            : Theme.spacingL
        readonly property bool trailingIndicator: row.current && !row.showPositionNumber
                                                  && !row.indicatorBeforeTitle
        readonly property bool leadingIndicator: row.current && !row.showPositionNumber
                                                 && row.indicatorBeforeTitle
        // What the names and the album share: 6 to 4.
        readonly property real freeWidth: width - startPadding - endPadding
                                          - (row.showPositionNumber
                                             ? Theme.trackPositionWidth + Theme.spacingM : 0)
                                          - Theme.leadingSize - Theme.spacingM
                                          - (row.columnsShown ? 2 * Theme.spacingL + durationWidth : 0)
                                          - (trailingIndicator
                                             ? Theme.spacingS + Theme.rowPlayingBarsSize : 0)
                                          - (row.moreButton ? Theme.touchTargetSize : 0)
                                          - (row.dragHandle ? Theme.touchTargetSize : 0)

        anchors.fill: parent
        visible: !row.missing

        Row {
            x: content.startPadding
            height: content.height

            Item {
                id: positionCell

                objectName: "track-row-position"
                visible: row.showPositionNumber
                width: Theme.trackPositionWidth + Theme.spacingM
                height: content.height

                TabularText {
                    objectName: "track-row-position-number"
                    width: Theme.trackPositionWidth
                    height: parent.height
                    visible: !row.current
                    text: row.showPositionNumber ? row.position : ""
                    font: Theme.listText.bodySmall.font
                    color: Theme.textSecondary
                    horizontalAlignment: Qt.AlignHCenter
                }
            }

            Artwork {
                objectName: "track-row-cover"
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.leadingSize
                height: Theme.leadingSize
                radius: Theme.radiusSmall
                seed: row.artworkSeed
                path: row.artworkPath
            }

            Item {
                width: Theme.spacingM
                height: 1
            }

            Column {
                id: names
                objectName: "track-row-names"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.columnsShown ? content.freeWidth * 0.6 : content.freeWidth)
                spacing: Theme.spacingXs

                Row {
                    width: names.width

                    Item {
                        id: leadingSlot

                        anchors.verticalCenter: parent.verticalCenter
                        visible: content.leadingIndicator
                        width: Theme.rowPlayingBarsSize + Theme.spacingS
                        height: Theme.rowPlayingBarsSize
                    }
                    Text {
                        objectName: "track-row-title"
                        width: names.width - x
                        text: row.titleText
                        textFormat: Text.StyledText
                        font.family: Theme.listText.bodyMedium.font.family
                        font.pixelSize: Theme.listText.bodyMedium.font.pixelSize
                        font.weight: Font.Normal
                        color: Theme.textPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                }
                Row {
                    width: names.width

                    QualityBadge {
                        objectName: "track-row-quality"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.badge === null && row.format.hasQualityBadge
                        format: row.format
                    }
                    // The list's own badge, when it gives one.
                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        active: row.badge !== null
                        visible: active
                        sourceComponent: row.badge
                    }
                    Text {
                        objectName: "track-row-artists"
                        width: names.width - x
                        text: row.artistsText
                        textFormat: Text.StyledText
                        font.family: Theme.listText.bodySmall.font.family
                        font.pixelSize: Theme.listText.bodySmall.font.pixelSize
                        font.weight: Font.Normal
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        Accessible.ignored: true
                    }
                }

                HoverHandler {
                    id: namesHover
                    enabled: row.desktop
                }
                // The names tooltip, for desktop pointers. It hangs from the names' top-left
                // corner (an empty item takes no place in the column).
                Item {
                    objectName: "track-row-names-tip"
                    HoverTip {
                        id: namesTip
                        hovered: row.desktop && namesHover.hovered
                        pressed: pointer.pressed
                        text: row.tooltipText
                    }
                    ToolTip.visible: namesTip.shown
                    ToolTip.delay: Theme.tooltipDelay
                    ToolTip.text: row.tooltipText
                }
            }

            Row {
                visible: row.columnsShown
                height: content.height
                leftPadding: Theme.spacingL
                spacing: Theme.spacingL

                // Hidden, the columns lay out no text.
                Text {
                    objectName: "track-row-album"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, content.freeWidth * 0.4)
                    text: row.columnsShown ? row.albumText : ""
                    textFormat: Text.StyledText
                    font.family: Theme.listText.bodySmall.font.family
                    font.pixelSize: Theme.listText.bodySmall.font.pixelSize
                    font.weight: Font.Normal
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
                TabularText {
                    objectName: "track-row-duration"
                    width: content.durationWidth
                    height: parent.height
                    text: row.columnsShown ? Format.duration(row.durationMs) : ""
                    font: Theme.listText.bodySmall.font
                    color: Theme.textSecondary
                    horizontalAlignment: Qt.AlignRight
                }
            }

            Item {
                id: trailingSlot

                anchors.verticalCenter: parent.verticalCenter
                visible: content.trailingIndicator
                width: Theme.spacingS + Theme.rowPlayingBarsSize
                height: Theme.rowPlayingBarsSize
            }

            MoreButton {
                id: more

                anchors.verticalCenter: parent.verticalCenter
                visible: row.moreButton
                onClicked: row.openMenu(more.mapToItem(null, more.width, more.height))
            }

            TrackRowDragHandle {
                anchors.verticalCenter: parent.verticalCenter
                active: row.dragHandle
                index: row.index
                longPressToDrag: row.dragHandleLongPress
                onBegan: (sceneY) => row.reorderBegan(sceneY)
                onMoved: (sceneY) => row.reorderMoved(sceneY)
                onEnded: row.reorderEnded()
            }
        }

        // One set of bars for the current row, in whichever place it shows them: instead
        // of the position, before the title, or after the columns.
        TrackRowPlayingBars {
            objectName: "track-row-playing"
            parent: row.showPositionNumber ? positionCell
                                           : content.leadingIndicator ? leadingSlot : trailingSlot
            x: row.showPositionNumber ? (Theme.trackPositionWidth - Theme.rowPlayingBarsSize) / 2
                                      : content.leadingIndicator ? 0 : Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            active: row.current
            playing: row.playStatus === TrackListModel.Playing
        }
    }
}
