import QtQuick

// A region that knows whether the pointer is over it and shows cursorShape there. What it
// holds binds to `hovered`, which changes only on entering and leaving.
Item {
    id: region

    property int cursorShape: Qt.ArrowCursor
    readonly property alias hovered: handler.hovered

    HoverHandler {
        id: handler
        cursorShape: region.cursorShape
    }
}
