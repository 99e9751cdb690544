import QtQuick
import QtQuick.Controls
import Lumora

// The items after the current one, over a QueueViewModel's upcoming rows: rows of one
// extent that reorder by their drag handles (a drop moves the item to its final place,
// ignored while rows leave) and swipe away from the end edge. Rows whose items left the
// queue, whoever removed them, collapse and fade together over 250 ms; under reduced
// motion the model drops them at once. The delegate is the list's own row (an
// UpcomingRowFrame). Its header is room of headerHeight for what the view lays over it
// (the sheet's header and pinned row, the panel's titles), which follows headerItem's
// place so that all of it scrolls as one column. (The list makes its header in its users'
// context, which a bound component refuses: hence no bound components in this file.)
ListView {
    id: list

    required property QueueViewModel queue
    property real rowExtent: Theme.listRowExtent
    property real headerHeight: 0
    // Where the header's top stands in the view, as the list scrolls.
    readonly property real headerTop: headerItem ? headerItem.y - contentY : 0
    // Whether the list shows its beginning, which a header that grows (once its rows are
    // laid out, or a current item comes) keeps shown.
    property bool showsBeginning: true
    // The leaving rows' share of their full height and opacity, 1 to 0.
    property real factor: 1
    readonly property alias scroll: scroll

    objectName: "queue-upcoming-list"
    model: queue.upcoming
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: false
    keyNavigationEnabled: false
    reuseItems: false
    // One stop for Tab; the arrows move among the rows.
    FocusGroup.list: true

    ScrollBar.vertical: ScrollBar {}

    onContentYChanged: showsBeginning = contentY <= originY + 0.5
    onOriginYChanged: if (showsBeginning) contentY = originY

    header: Item {
        // This list, untyped: the attached view is a plain item view.
        readonly property var upcoming: ListView.view

        width: upcoming ? upcoming.width : 0
        height: upcoming ? upcoming.headerHeight : 0
    }

    NumberAnimation {
        id: leave

        target: list
        property: "factor"
        from: 1
        to: 0
        duration: 250
        easing.type: Easing.InOutCubic
    }

    Connections {
        target: list.queue.upcoming
        function onTransitionStarted() {
            leave.restart()
        }
        function onTransitionRunningChanged() {
            if (!list.queue.upcoming.transitionRunning) {
                leave.stop()
                list.factor = 1
            }
        }
    }

    // Holds the first visible row while rows change, and runs the reorder drag.
    ListScrollController {
        id: scroll

        view: list
        rowExtent: list.rowExtent
        // A queue can be long: a held row carries the list faster than the usual rule.
        edgeVelocity: 50
        onDropped: (from, to) => list.queue.move(from, to)
    }
}
