import QtQuick

// A ring filled clockwise from the top to value (0..1), 3 px wide.
Canvas {
    id: ring

    property real value: 0
    property color color: "black"

    onValueChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const v = Math.max(0, Math.min(1, ring.value))
        if (v <= 0)
            return
        ctx.lineWidth = 3
        ctx.strokeStyle = ring.color
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, (Math.min(width, height) - 3) / 2,
                -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * v)
        ctx.stroke()
    }
}
