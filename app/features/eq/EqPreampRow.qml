import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The preamp: its value, a slider from -12 to 0 dB in 0.5 dB steps (moving it turns
// Auto off) and the Auto chip with its note.
Column {
    id: row

    required property EqPageModel model

    spacing: Theme.spacingXs

    RowLayout {
        width: row.width

        Text {
            Layout.fillWidth: true
            text: qsTrId("eq.preamp")
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
        }
        Text {
            objectName: "eq-preamp-value"
            text: row.model.preampText
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
    }
    AppSlider {
        objectName: "eq-preamp-slider"
        width: row.width
        from: -12
        to: 0
        stepSize: 0.5
        snapMode: Slider.SnapAlways
        shownValue: row.model.preampValue
        Accessible.description: row.model.preampText
        onMoved: row.model.changePreamp(value)
        onPressedChanged: if (!pressed) row.model.release()
        onValueRequested: row.model.release()
    }
    AppChip {
        objectName: "eq-preamp-auto"
        label: qsTrId("eq.auto")
        selected: row.model.autoPreamp
        deselectable: true
        onSelectionRequested: (selected) => row.model.setAutoPreamp(selected)
    }
    Text {
        width: row.width
        text: qsTrId("eq.auto.note")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
