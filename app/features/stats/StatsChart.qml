pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// A bar chart with, when given tips, a tap target per bar and the tip of the selected
// one. A new chartKey (a new period) forgets the selected bar.
Item {
    id: chart

    property list<real> values
    property int highlighted: -1
    property bool compact: false
    property var tips: []
    property string chartKey

    implicitHeight: bars.chartHeight
    onChartKeyChanged: bars.selected = -1

    StatsBars {
        id: bars
        width: chart.width
        height: bars.chartHeight
        values: chart.values
        highlighted: chart.highlighted
        compact: chart.compact
        primaryColor: Theme.primary
        dividerColor: Theme.divider
    }

    Repeater {
        model: chart.tips.length > 0 ? chart.values.length : 0

        delegate: MouseArea {
            required property int index

            objectName: "stats-bar-" + index
            x: index * width
            width: chart.width / Math.max(1, chart.values.length)
            height: bars.chartHeight
            Accessible.role: Accessible.Button
            Accessible.name: index < chart.tips.length ? chart.tips[index] : ""
            function accessiblePressAction() {
                bars.tapBar(index)
            }
            onClicked: bars.tapBar(index)
        }
    }

    StatsTip {
        objectName: "stats-tip"
        visible: bars.selected >= 0 && bars.selected < chart.tips.length
        text: visible ? chart.tips[bars.selected] : ""
        x: bars.tipLeft(bars.selected, chart.width, width)
        y: bars.selectedTipBottom - height
        z: 1
    }
}
