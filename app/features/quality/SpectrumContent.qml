import QtQuick
import QtQuick.Controls
import Lumora

// The spectrum page's pieces: the track and its pictures on one side, the verdict, the
// error note and the run button on the other (below them on narrow windows).
Item {
    id: content

    required property SpectrumPageModel model
    readonly property bool wide: model.wide
    readonly property real side: wide ? 22 : 16

    height: wide ? Math.max(pictures.height, verdictColumn.height) + 6 + 20
                 : pictures.height + 12 + verdictColumn.height + 24

    Column {
        id: pictures
        x: content.side
        y: content.wide ? 6 : 0
        width: content.wide ? content.width - 2 * content.side - 20 - 300
                            : content.width - 2 * content.side
        spacing: content.wide ? 12 : 8

        SpectrumTrackHeader {
            width: pictures.width
            model: content.model
        }

        SpectrumBlock {
            visible: content.model.hasFacts
            width: pictures.width
            model: content.model
        }

        SpectrumMessage {
            visible: !content.model.hasFacts
            width: pictures.width
            model: content.model
        }
    }

    Column {
        id: verdictColumn
        x: content.wide ? pictures.x + pictures.width + 20 : content.side
        y: content.wide ? pictures.y : pictures.height + 12
        width: content.wide ? 300 : pictures.width

        SpectrumVerdictBlock {
            visible: content.model.hasFacts
            width: verdictColumn.width
            model: content.model
        }

        Text {
            objectName: "spectrum-error"
            visible: content.model.hasFacts
                     && (content.model.phase === "failed" || content.model.phase === "unavailable")
            width: verdictColumn.width
            topPadding: 8
            wrapMode: Text.Wrap
            text: content.model.phase === "unavailable" ? qsTrId("quality.section.unavailable")
                                                        : qsTrId("quality.section.failed")
            font: Theme.text.bodySmall.font
            color: Theme.text.bodySmall.color
        }

        Item {
            width: 1
            height: 12
        }

        AppButton {
            id: runButton
            objectName: "spectrum-run"
            enabled: !content.model.loading
            flat: true
            text: content.model.phase === "failed" ? qsTrId("quality.section.tryAgain")
                                                   : qsTrId("quality.page.again")
            font: Theme.text.labelLarge.font
            onClicked: content.model.run()

            contentItem: Text {
                text: runButton.text
                font: runButton.font
                color: Theme.textPrimary
                opacity: runButton.enabled ? 1 : 0.38
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 40
                radius: height / 2
                color: "transparent"
                border.width: 1.5
                border.color: Theme.divider
            }
        }
    }
}
