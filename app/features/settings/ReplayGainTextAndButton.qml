import QtQuick
import Lumora

// A text with a button after it: side by side where both fit (the button at most 45 %
// of the window), else the button under the text, at the end. The text is the one child.
Item {
    id: block

    default property alias content: textBox.data
    property bool beside: true
    property string buttonText
    property string buttonKey
    // Filled in the primary colour, or outlined as a capsule.
    property bool filled: false
    readonly property bool hasButton: buttonText !== ""

    signal pressed

    implicitHeight: !hasButton ? textBox.height
                               : beside ? Math.max(textBox.height, button.height)
                                        : textBox.height + Theme.spacingS + button.height

    Item {
        id: textBox
        width: block.hasButton && block.beside ? block.width - Theme.spacingM - button.width
                                               : block.width
        height: childrenRect.height
        y: block.hasButton && block.beside ? (block.height - height) / 2 : 0
    }

    AppAbstractButton {
        id: button

        objectName: block.buttonKey
        visible: block.hasButton
        width: Math.min(implicitWidth, block.beside ? block.Window.width * 0.45 : block.width)
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 36
        x: block.width - width
        y: block.beside ? (block.height - height) / 2 : textBox.height + Theme.spacingS
        leftPadding: Theme.spacingL
        rightPadding: Theme.spacingL
        text: block.buttonText
        focusPolicy: Qt.TabFocus
        sharedFocusRing: false
        hoverEnabled: true
        accessibleName: text
        onClicked: block.pressed()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: Text {
            text: button.text
            font: Theme.text.labelLarge.font
            color: block.filled ? Theme.onPrimary : Theme.textPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        background: Rectangle {
            radius: height / 2
            color: block.filled ? Theme.primary : "transparent"
            border.width: block.filled ? (button.visualFocus ? Theme.focusBorderWidth : 0) : 1.5
            border.color: block.filled ? Theme.onPrimary : Theme.divider

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.pressed ? Theme.pressedOverlay
                                      : button.hovered ? Theme.hoverOverlay : "transparent"
            }
        }
    }
}
