import QtQuick
import Lumora

// The full player's first screen: exactly three children, header, square stage and the
// block below, centred one under the other with 26 px above the stage. The stage takes
// what is left of the viewport once the bottom 72 px are left to what follows, between
// 160 px (or less on a very narrow window) and the width less 48 px
// (FullPlayerRules.stageSide); on a short window the page scrolls.
Item {
    id: screen

    // The height the scrolling page has.
    property real viewportHeight: 0

    readonly property Item header: children.length > 0 ? children[0] : null
    readonly property Item stage: children.length > 1 ? children[1] : null
    readonly property Item rest: children.length > 2 ? children[2] : null
    readonly property real headerHeight: header ? header.height : 0
    readonly property real restHeight: rest ? rest.height : 0
    readonly property real gap: FullPlayerRules.stageGap()
    readonly property real side: FullPlayerRules.stageSide(viewportHeight, width, headerHeight,
                                                           restHeight)

    implicitHeight: headerHeight + gap + side + restHeight
    height: implicitHeight

    Binding {
        target: screen.header
        when: screen.header !== null
        property: "x"
        value: (screen.width - (screen.header ? screen.header.width : 0)) / 2
    }
    Binding {
        target: screen.stage
        when: screen.stage !== null
        property: "y"
        value: screen.headerHeight + screen.gap
    }
    Binding {
        target: screen.stage
        when: screen.stage !== null
        property: "x"
        value: (screen.width - screen.side) / 2
    }
    Binding {
        target: screen.stage
        when: screen.stage !== null
        property: "width"
        value: screen.side
    }
    Binding {
        target: screen.stage
        when: screen.stage !== null
        property: "height"
        value: screen.side
    }
    Binding {
        target: screen.rest
        when: screen.rest !== null
        property: "y"
        value: screen.headerHeight + screen.gap + screen.side
    }
    Binding {
        target: screen.rest
        when: screen.rest !== null
        property: "x"
        value: (screen.width - (screen.rest ? screen.rest.width : 0)) / 2
    }
}
