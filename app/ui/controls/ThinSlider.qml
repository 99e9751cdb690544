import QtQuick
import Lumora

// A 20 px high slider over a fraction between 0 and 1 on a 4 px track. Taps and drags report
// each new fraction through moved() and the last one through released(); while a value
// is dragged, a non-empty previewText shows in a bubble above the thumb. A slider that is
// not interactive is disabled: it takes no input and shows no thumb; the thumb shows while
// the pointer rests on an interactive one or drags it, or the keyboard has it. Only Tab
// gives it the focus, ringed; the arrows then ask for a step (increaseRequested,
// decreaseRequested), as assistive technology's actions do.
//
// For assistive technology it is a slider over 0..1 stepping by stepSize, whose value is
// the shown fraction, read-only while not interactive. A value it sets there is a
// request, as a drag's end is: it reports moved() and released() with the value (within
// 0..1), and the slider goes on showing `fraction`, which its owner changes with the
// setting.
Item {
    id: slider

    // What the slider shows, 0..1; its owner's.
    property real fraction
    // The value for assistive technology: `fraction`, until assistive technology sets it.
    property real value: fraction
    readonly property real minimumValue: 0
    readonly property real maximumValue: 1
    property real stepSize: 0.1
    property bool interactive: false
    property string previewText
    property string semanticLabel
    property string semanticValue
    readonly property bool dragging: sliderState.dragging
    readonly property real dragFraction: sliderState.dragFraction

    signal moved(real fraction)
    signal released(real fraction)
    signal increaseRequested()
    signal decreaseRequested()

    implicitWidth: Theme.thinSliderImplicitWidth
    implicitHeight: Theme.sliderHeight
    enabled: interactive
    // Qt keeps the focus item in the Tab chain: the slider leaves it once the focus has gone.
    activeFocusOnTab: interactive || activeFocus

    Keys.onPressed: (event) => {
        const step = ControlRules.sliderStep(event.key, event.modifiers, slider.LayoutMirroring.enabled)
        if (!slider.interactive || step === 0)
            return
        event.accepted = true
        if (step > 0)
            slider.increaseRequested()
        else
            slider.decreaseRequested()
    }

    Accessible.role: Accessible.Slider
    Accessible.name: semanticLabel
    Accessible.description: semanticValue
    // Qt reads no disabled state off a plain item: read-only tells the same.
    Accessible.readOnly: !interactive
    // The steps through the item's own functions: handlers would list them a second time.
    function accessibleIncreaseAction() {
        if (slider.interactive)
            slider.increaseRequested()
    }
    function accessibleDecreaseAction() {
        if (slider.interactive)
            slider.decreaseRequested()
    }

    onValueChanged: {
        if (slider.value === slider.fraction)
            return
        const asked = Math.max(0, Math.min(1, slider.value))
        slider.value = Qt.binding(() => slider.fraction)
        if (!slider.interactive)
            return
        slider.moved(asked)
        slider.released(asked)
    }

    ThinSliderModel {
        id: sliderState
        value: slider.fraction
        interactive: slider.interactive
        width: slider.width
        rightToLeft: slider.LayoutMirroring.enabled
        hovered: hover.hovered || slider.activeFocus
        onMoved: (fraction) => slider.moved(fraction)
        onReleased: (fraction) => slider.released(fraction)
    }

    HoverHandler {
        id: hover
        cursorShape: slider.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    Rectangle {
        objectName: "thin-slider-track"
        y: (slider.height - height) / 2
        width: slider.width
        height: Theme.sliderTrackHeight
        radius: height / 2
        color: Theme.surfaceHighest
    }

    Rectangle {
        objectName: "thin-slider-active"
        x: sliderState.activeStart
        y: (slider.height - height) / 2
        width: sliderState.activeEnd - sliderState.activeStart
        height: Theme.sliderTrackHeight
        radius: height / 2
        color: Theme.primary
    }

    Rectangle {
        objectName: "thin-slider-thumb"
        visible: sliderState.thumbShown
        x: sliderState.thumbCenter - Theme.sliderThumbRadius
        y: (slider.height - height) / 2
        width: 2 * Theme.sliderThumbRadius
        height: width
        radius: Theme.sliderThumbRadius
        color: Theme.primary
    }

    MouseArea {
        anchors.fill: parent
        enabled: slider.interactive
        preventStealing: true
        onPressed: (mouse) => sliderState.update(mouse.x)
        onPositionChanged: (mouse) => sliderState.update(mouse.x)
        onReleased: sliderState.end()
        onCanceled: sliderState.end()
    }

    // Only Tab gives the slider the focus: a drag leaves it where it was.
    FocusRing {
        anchors.fill: parent
        radius: height / 2
        shown: slider.activeFocus
    }

    PreviewBubble {
        objectName: "thin-slider-bubble"
        visible: sliderState.dragging && slider.previewText !== ""
        x: sliderState.bubbleX
        text: slider.previewText
    }
}
