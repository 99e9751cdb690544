import QtQuick
import Lumora

// One line of text cut with an ellipsis; while the pointer rests on a line that does not
// fit, the desktop allows animations and the window can be seen, it scrolls instead:
// still for 700 ms, to the end at 40 px/s, still for 700 ms, back to the start, and
// again. Leaving stops it.
Item {
    id: marquee

    property string text
    property int textFormat: Text.PlainText
    property font font
    property color color: Theme.textPrimary
    readonly property bool overflows: scroller.overflows
    readonly property bool scrolling: scroller.scrolling

    implicitWidth: plain.implicitWidth
    implicitHeight: plain.implicitHeight
    clip: scroller.scrolling

    HoverHandler {
        id: hover
    }

    MarqueeScroller {
        id: scroller
        hovered: hover.hovered
        reducedMotion: Theme.reducedMotion
        // A Text's implicit width is its whole line, whatever the ellipsis cuts.
        textWidth: plain.implicitWidth
        availableWidth: marquee.width
    }

    Text {
        id: plain
        objectName: "marquee-plain"
        width: marquee.width
        visible: !scroller.scrolling
        text: marquee.text
        textFormat: marquee.textFormat
        font: marquee.font
        color: marquee.color
        elide: Text.ElideRight
        maximumLineCount: 1
        wrapMode: Text.NoWrap
    }

    // The moving line has text only while it scrolls, so a resting title lays out once.
    Text {
        objectName: "marquee-scroller"
        x: -scroller.offset
        visible: scroller.scrolling
        text: scroller.scrolling ? marquee.text : ""
        textFormat: marquee.textFormat
        font: marquee.font
        color: marquee.color
        wrapMode: Text.NoWrap
    }
}
