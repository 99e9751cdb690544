pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora

// The period kind chips and, but for the whole history, the period navigator: one row
// when wide, else the chips above a full-width navigator.
GridLayout {
    id: controls

    required property StatsPageModel stats
    property bool wide: false

    columns: wide ? 2 : 1
    columnSpacing: 16
    rowSpacing: 8

    Flow {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: [
                { kind: 0, key: "week", text: qsTrId("stats.chip.week") },
                { kind: 1, key: "month", text: qsTrId("stats.chip.month") },
                { kind: 2, key: "year", text: qsTrId("stats.chip.year") },
                { kind: 3, key: "all", text: qsTrId("stats.chip.all") }
            ]

            delegate: AppChip {
                required property var modelData

                objectName: "stats-chip-" + modelData.key
                label: modelData.text
                selected: controls.stats.kind === modelData.kind
                onSelectionRequested: controls.stats.selectKind(modelData.kind)
            }
        }
    }

    RowLayout {
        objectName: "stats-navigator"
        visible: controls.stats.navigatorShown
        Layout.fillWidth: !controls.wide
        Layout.maximumWidth: controls.wide ? 420 : -1
        spacing: 0

        IconButton {
            objectName: "stats-prev"
            iconName: "chevron_left"
            iconSize: 22
            iconColor: Theme.textPrimary
            tooltip: qsTrId("stats.previousPeriod")
            onClicked: controls.stats.earlier()
        }
        Text {
            objectName: "stats-period-label"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: controls.stats.periodLabel
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        IconButton {
            objectName: "stats-next"
            enabled: controls.stats.nextEnabled
            iconName: "chevron_right"
            iconSize: 22
            iconColor: enabled ? Theme.textPrimary
                               : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.3)
            tooltip: qsTrId("stats.nextPeriod")
            onClicked: controls.stats.later()
        }
    }
}
