import QtQuick
import Lumora

// A labelled button as the program draws it: filled in the primary colour, outlined (a
// stadium with a divider-coloured border, the pill), or text only; with an optional icon
// of the icon font before its one line of text, whose case it keeps. Compact buttons
// stand 32 pixels high.
AppAbstractButton {
    id: button

    enum Kind { Filled, Outlined, Plain }

    property int kind: ActionButton.Filled
    property string iconName
    property bool iconOutlined: false
    property bool compact: false

    readonly property color foreground: !enabled ? Theme.textSecondary
                                      : kind === ActionButton.Filled ? Theme.onPrimary
                                      : kind === ActionButton.Outlined ? Theme.textPrimary
                                      : Theme.primary

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(compact ? Theme.compactButtonHeight : Theme.buttonHeight,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: compact ? Theme.spacingM : Theme.buttonPadding
    rightPadding: leftPadding
    topPadding: Theme.compactPadding
    bottomPadding: Theme.compactPadding
    spacing: Theme.spacingS
    hoverEnabled: true
    // Just outside the face, as on the other buttons, so that it shows around a filled face.
    focusRingOutset: Theme.focusBorderWidth + 1
    focusRingRadius: height / 2 + focusRingOutset

    HoverHandler {
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    contentItem: IconAndText {
        iconName: button.iconName
        iconOutlined: button.iconOutlined
        iconSize: button.compact ? Theme.iconSizeXxs : Theme.iconSizeXs
        text: button.text
        color: button.foreground
        spacing: button.spacing
    }

    background: Rectangle {
        radius: height / 2
        color: button.kind === ActionButton.Filled
               ? (button.enabled ? Theme.primary : Theme.divider) : "transparent"
        border.width: button.kind === ActionButton.Outlined ? Theme.pillBorderWidth : 0
        border.color: Theme.divider

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.pressed ? Theme.pressedOverlay
                                  : button.hovered ? Theme.hoverOverlay : "transparent"
        }
    }

    // The icon (when named) and the text, centred; the text gives way with an ellipsis.
    component IconAndText: Item {
        id: label

        property string iconName
        property bool iconOutlined
        property real iconSize
        property string text
        property color color
        property real spacing

        readonly property real iconRoom: glyph.visible ? glyph.width + spacing : 0
        readonly property real usedWidth: Math.min(implicitWidth, width)

        implicitWidth: iconRoom + caption.implicitWidth
        implicitHeight: Math.max(glyph.visible ? glyph.height : 0, caption.implicitHeight)

        MaterialIcon {
            id: glyph
            x: (label.width - label.usedWidth) / 2
            anchors.verticalCenter: parent.verticalCenter
            visible: label.iconName !== ""
            name: label.iconName
            outlined: label.iconOutlined
            size: label.iconSize
            color: label.color
        }
        Text {
            id: caption
            x: (label.width - label.usedWidth) / 2 + label.iconRoom
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, label.usedWidth - label.iconRoom)
            text: label.text
            font: Theme.text.labelLarge.font
            color: label.color
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
