import QtQuick
import Lumora

// A flat button of one line of text in the primary colour, cut with an ellipsis when
// the space is short.
AppAbstractButton {
    id: button

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.buttonHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.spacingM
    rightPadding: Theme.spacingM
    focusPolicy: Qt.TabFocus
    sharedFocusRing: false
    hoverEnabled: true

    accessibleName: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        text: button.text
        font: Theme.text.labelLarge.font
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    background: Rectangle {
        radius: height / 2
        color: button.pressed ? Theme.pressedOverlay
                              : button.hovered ? Theme.hoverOverlay : "transparent"
        border.width: button.visualFocus ? Theme.focusBorderWidth : 0
        border.color: Theme.focusRing
    }
}
