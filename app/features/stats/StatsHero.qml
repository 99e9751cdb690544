pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The listened time in large figures, the counts below, then the change pill.
Column {
    id: hero

    required property StatsPageModel stats

    spacing: 4

    // The figures grow with the text scale; where a line is too short for them all, the
    // segments wrap rather than run out of the column.
    Flow {
        objectName: "stats-hero"
        width: hero.width
        Accessible.role: Accessible.StaticText
        Accessible.name: hero.stats.heroText

        Repeater {
            model: hero.stats.heroSegments

            delegate: Row {
                id: segment

                required property var modelData
                required property int index

                Text {
                    id: figure
                    text: segment.modelData.value
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.round(32 * Theme.textScale)
                    font.weight: Font.ExtraBold
                    color: Theme.textPrimary
                    Accessible.ignored: true
                }
                Text {
                    anchors.baseline: figure.baseline
                    text: " " + segment.modelData.unit
                          + (segment.index < hero.stats.heroSegments.length - 1 ? " " : "")
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.round(18 * Theme.textScale)
                    font.weight: Font.Bold
                    color: Theme.textSecondary
                    Accessible.ignored: true
                }
            }
        }
    }
    Text {
        objectName: "stats-subline"
        width: hero.width
        text: hero.stats.subline
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    Item {
        width: 1
        height: 4
        visible: pill.visible
    }
    Rectangle {
        id: pill
        objectName: "stats-delta"
        visible: hero.stats.deltaText !== ""
        width: deltaLabel.implicitWidth + 20
        height: deltaLabel.implicitHeight + 8
        radius: height / 2
        color: hero.stats.deltaRise
               ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
               : Theme.surfaceHigh

        Text {
            id: deltaLabel
            objectName: "stats-delta-text"
            anchors.centerIn: parent
            text: hero.stats.deltaText
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(12 * Theme.textScale)
            font.weight: Font.Bold
            color: hero.stats.deltaRise ? Theme.primary : Theme.textSecondary
        }
    }
}
