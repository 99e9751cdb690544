import QtQuick
import Lumora

// The running sleep timer as a small stadium chip: its live countdown, "End of track" or
// "Fading out…"; it takes no space while the timer is off, and a tap opens the timer's
// sheet (Tab reaches it, Enter or Space press it). Its text grows with the list text
// scale (at most 1.3).
AppAbstractButton {
    id: chip
    objectName: "sleep-timer-chip"

    readonly property color contentColor: chipModel.contentColor(Theme.primary, Theme.dark)

    visible: chipModel.shown
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    implicitWidth: visible ? implicitContentWidth + leftPadding + rightPadding : 0
    implicitHeight: visible ? Math.max(32, implicitContentHeight + 2 * Theme.spacingXs) : 0
    hoverEnabled: true
    // The stadium draws its own ring.
    sharedFocusRing: false

    accessibleName: qsTrId("player.sleep.title")

    onClicked: chipModel.open()

    SleepTimerChipModel {
        id: chipModel
    }

    SleepTimerTicker {
        id: ticker
        running: chipModel.showsCountdown
        endsAt: chipModel.endsAt
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: height / 2
        color: chipModel.fillColor(Theme.primary)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: chip.hovered || chip.pressed
            color: chip.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
        }
        FocusRing {
            anchors.fill: parent
            radius: parent.radius
            shown: chip.visualFocus
        }
    }

    contentItem: Row {
        spacing: Theme.chipContentGap

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "bedtime"
            size: Theme.iconSizeXxs
            color: chip.contentColor
        }
        TabularText {
            objectName: "sleep-timer-chip-label"
            anchors.verticalCenter: parent.verticalCenter
            text: chipModel.showsCountdown ? ticker.text : chipModel.label
            font.family: Theme.text.labelMedium.font.family
            font.pixelSize: Theme.sleepTimerChipTextSize
            font.weight: Font.Bold
            color: chip.contentColor
        }
    }
}
