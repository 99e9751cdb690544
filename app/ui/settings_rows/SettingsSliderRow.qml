import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// A settings row with a slider from `from` to `to` in `divisions` steps: the title with
// the value text at its end, the description, then the slider. Moving reports moved(),
// letting go released(); a value outside the range shows at the nearest end.
Column {
    id: row

    property string title
    property string valueText
    property string description
    property real value
    property real from: 0
    property real to: 1
    property int divisions: 10

    signal moved(real value)
    signal released(real value)

    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingS
    spacing: Theme.spacingXxs

    RowLayout {
        x: Theme.spacingL
        width: row.width - 2 * Theme.spacingL

        Text {
            Layout.fillWidth: true
            text: row.title
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            text: row.valueText
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
    }

    Text {
        x: Theme.spacingL
        width: row.width - 2 * Theme.spacingL
        visible: row.description !== ""
        text: row.description
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }

    AppSlider {
        objectName: "settings-slider"
        x: Theme.spacingXs
        width: row.width - 2 * Theme.spacingXs
        from: row.from
        to: row.to
        stepSize: row.divisions > 0 ? (row.to - row.from) / row.divisions : 0
        snapMode: Slider.SnapAlways
        shownValue: row.value
        Accessible.name: row.title
        Accessible.description: row.valueText
        onMoved: row.moved(value)
        onPressedChanged: if (!pressed) row.released(value)
        onValueRequested: (value) => row.released(value)
    }
}
