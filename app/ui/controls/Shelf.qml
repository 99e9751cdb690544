import QtQuick
import QtQuick.Layouts
import Lumora

// A titled horizontal row of cards: the title (and a "Show all" button with
// `hasShowAll`, which reports showAllRequested()), 8 px, then the cards of `model` made by
// `delegate`. Each card of cardSize may be padded by itemInset on every side; the list
// keeps the visible cards 16 px from the edges and 12 px apart either way.
Column {
    id: shelf

    property string title
    property bool hasShowAll: false
    property real cardSize: Theme.cardSize
    property real itemInset: 0
    property alias model: list.model
    property alias delegate: list.delegate

    signal showAllRequested()

    spacing: Theme.spacingS

    RowLayout {
        x: Theme.spacingL
        width: shelf.width - 2 * Theme.spacingL

        Text {
            Layout.fillWidth: true
            text: shelf.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        TextButton {
            objectName: "shelf-show-all"
            visible: shelf.hasShowAll
            Layout.maximumWidth: shelf.width / 2
            text: qsTrId("controls.showAll")
            onClicked: shelf.showAllRequested()
        }
    }

    ListView {
        id: list
        objectName: "shelf-list"
        // No current row of the view's own, and its (invisible) highlight stays put: it
        // glided after a current row that rows coming in above it moved, a frame at a
        // time, so the window kept drawing for seconds after each scan.
        currentIndex: -1
        highlightFollowsCurrentItem: false
        width: shelf.width
        height: ControlRules.shelfListHeight(shelf.cardSize, shelf.itemInset, Theme.textScale)
        orientation: ListView.Horizontal
        leftMargin: ControlRules.shelfListPadding(shelf.itemInset)
        rightMargin: ControlRules.shelfListPadding(shelf.itemInset)
        spacing: ControlRules.shelfItemSpacing(shelf.itemInset)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // The cards are one stop for Tab; Left and Right move among them.
        FocusGroup.list: true
    }
}
