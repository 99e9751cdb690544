import QtQuick
import Lumora

// The verdict with its explanation, the four figures as tiles, and "why can this be
// wrong", open as the page model decides.
Column {
    id: block

    required property SpectrumPageModel model
    readonly property bool wide: model.wide

    objectName: "spectrum-verdict"
    spacing: 8

    VerdictView {
        id: verdict
        source: block.model.data
    }

    Rectangle {
        width: block.width
        height: verdictBody.implicitHeight + 2 * verdictBody.y
        radius: 12
        color: Theme.surfaceHigh

        Column {
            id: verdictBody
            x: 14
            y: block.wide ? 14 : 12
            width: parent.width - 28
            spacing: 8

            VerdictHead {
                width: verdictBody.width
                verdict: verdict
                iconSize: block.wide ? 32 : 30
            }

            Text {
                objectName: "spectrum-explanation"
                width: verdictBody.width
                wrapMode: Text.Wrap
                text: verdict.explanation
                font.family: Theme.text.bodySmall.font.family
                font.pixelSize: Math.round(12.5)
                lineHeight: 1.4
                color: Theme.textPrimary
            }
        }
    }

    Row {
        width: block.width
        spacing: 8

        SpectrumTile {
            objectName: "spectrum-tile-cutoff"
            width: (block.width - 8) / 2
            wide: block.wide
            value: block.model.tileValues[0] ?? ""
            label: qsTrId("quality.page.cutoff")
        }
        SpectrumTile {
            objectName: "spectrum-tile-steepness"
            width: (block.width - 8) / 2
            wide: block.wide
            value: block.model.tileValues[1] ?? ""
            label: qsTrId("quality.page.steepness")
        }
    }

    Row {
        width: block.width
        spacing: 8

        SpectrumTile {
            objectName: "spectrum-tile-bits"
            width: (block.width - 8) / 2
            wide: block.wide
            value: block.model.tileValues[2] ?? ""
            label: qsTrId("quality.page.bits")
        }
        SpectrumTile {
            objectName: "spectrum-tile-holes"
            width: (block.width - 8) / 2
            wide: block.wide
            value: block.model.tileValues[3] ?? ""
            label: qsTrId("quality.page.holes")
        }
    }

    Column {
        width: block.width

        Rectangle {
            width: block.width
            height: 1
            color: Theme.divider
        }

        Item {
            objectName: "spectrum-why"
            width: block.width
            height: whyTitle.implicitHeight + 20

            Text {
                id: whyTitle
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18
                wrapMode: Text.Wrap
                text: qsTrId("quality.page.whyTitle")
                font.family: Theme.text.bodyMedium.font.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: block.wide ? Theme.textPrimary : Theme.textSecondary
            }
            MaterialIcon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: block.model.whyExpanded ? "expand_less" : "expand_more"
                size: 18
                color: Theme.textSecondary
            }
            TapHandler {
                onTapped: block.model.toggleWhy()
            }
        }

        Text {
            objectName: "spectrum-why-body"
            visible: block.model.whyExpanded
            width: block.width
            bottomPadding: 8
            wrapMode: Text.Wrap
            text: qsTrId("quality.page.whyBody")
            font.family: Theme.text.bodySmall.font.family
            font.pixelSize: Math.round(12.5)
            lineHeight: 1.45
            color: Theme.text.bodySmall.color
        }
    }
}
