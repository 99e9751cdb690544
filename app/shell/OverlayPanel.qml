import QtQuick
import Lumora

// The right panel floating over the page: a scrim over the whole row that closes it when
// tapped, and the panel on a raised card at the end edge, sliding in from outside it when
// shown.
Item {
    id: overlay
    objectName: "overlay-panel"

    property real panelWidth: 320
    // The card's x in place, and outside the end edge.
    property real cardX: width - Theme.spacingS - panelWidth
    property real cardHiddenX: width
    property string mode: "nowPlaying"
    // Shown over the page; it slides in each time it opens (not when a full-window screen
    // that hid the whole shell goes away).
    property bool open: false

    signal close

    visible: open
    onOpenChanged: {
        slideIn.stop()
        card.shown = 0
        if (open)
            slideIn.start()
    }
    Component.onCompleted: {
        if (open)
            slideIn.start()
    }

    NumberAnimation {
        id: slideIn
        target: card
        property: "shown"
        from: 0
        to: 1
        duration: Theme.reducedMotion ? 0 : 200
        easing.type: Easing.OutCubic
    }

    Rectangle {
        objectName: "panel-scrim"
        anchors.fill: parent
        color: Theme.scrim

        MouseArea {
            anchors.fill: parent
            onClicked: overlay.close()
        }
    }

    Item {
        id: card
        objectName: "overlay-panel-card"

        // 0 outside the end edge, 1 in place.
        property real shown: 0

        y: Theme.spacingS
        width: overlay.panelWidth
        height: overlay.height - 2 * Theme.spacingS
        x: overlay.cardHiddenX + (overlay.cardX - overlay.cardHiddenX) * shown

        // A soft edge under the raised card.
        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: -Theme.overlayShadowSpread
            anchors.rightMargin: -Theme.overlayShadowSpread
            anchors.bottomMargin: -Theme.overlayShadowDrop
            radius: Theme.overlayShadowRadius
            color: Theme.barrier
            opacity: 0.35
        }

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusLarge
            color: Theme.surface
            clip: true

            RightPanel {
                anchors.fill: parent
                open: overlay.open
                mode: overlay.mode
                onClose: overlay.close()
            }
        }
    }
}
