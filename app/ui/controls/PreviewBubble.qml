import QtQuick
import Lumora

// The value bubble above a thin slider while a value is dragged: 56 px wide, 28 px above
// the slider's top, its text in fixed-width digits. It never takes the pointer; the
// slider places it (ThinSliderModel.bubbleX).
Rectangle {
    id: bubble

    property string text

    width: Theme.previewBubbleWidth
    height: label.implicitHeight + Theme.spacingXs
    y: -Theme.previewBubbleLift
    radius: Theme.radiusSmall
    color: Theme.surfaceHighest

    TabularText {
        id: label
        anchors.fill: parent
        horizontalAlignment: Qt.AlignHCenter
        text: bubble.text
        font: ControlStyles.bubble.font
        color: Theme.textPrimary
    }
}
