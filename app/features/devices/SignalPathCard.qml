pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The signal path card: what happens to the current track's sound from the file to the
// device, as stages joined by arrows, under a header that repeats the signal badges. The
// equaliser stage, when there is one, opens the equaliser.
Rectangle {
    id: card
    objectName: "signal-path-card"

    property alias format: path.format

    implicitHeight: column.implicitHeight + 2 * Theme.spacingL
    radius: Theme.radiusLarge
    color: Theme.surfaceHigh

    SignalPathCardModel {
        id: path
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingL
        spacing: 0

        Item {
            id: header
            width: column.width
            implicitHeight: Math.max(title.implicitHeight, badges.implicitHeight)

            Text {
                id: title
                objectName: "signal-path-title"
                anchors.left: parent.left
                anchors.right: badges.visible ? badges.left : parent.right
                anchors.rightMargin: badges.visible ? Theme.spacingS : 0
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("signal.title")
                font: Theme.text.titleSmall.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            Row {
                id: badges
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: path.badges.length > 0
                spacing: Theme.spacingXs

                Repeater {
                    model: path.badges

                    delegate: SignalBadgeChip {
                        required property var modelData
                        required property int index
                        objectName: "signal-badge-" + index
                        width: Math.min(implicitWidth, column.width * 0.6 / path.badges.length)
                        label: modelData.label
                        tone: modelData.tone
                        warning: modelData.warning
                    }
                }
            }
        }

        Item {
            width: 1
            height: Theme.spacingM
        }

        Repeater {
            model: path.stages

            delegate: Column {
                id: stage
                required property var modelData
                required property int index
                width: column.width

                MaterialIcon {
                    visible: stage.index > 0
                    topPadding: Theme.spacingXs
                    bottomPadding: Theme.spacingXs
                    height: visible ? Theme.iconSizeXxs + 2 * Theme.spacingXs : 0
                    name: "arrow_downward"
                    size: Theme.iconSizeXxs
                    color: Theme.textSecondary
                }

                SignalStageBlock {
                    width: stage.width
                    objectName: stage.modelData.eq ? "signal-stage-eq" : "signal-stage-" + stage.index
                    title: stage.modelData.title
                    lines: stage.modelData.lines
                    tappable: stage.modelData.eq
                    onClicked: path.openEq()
                }
            }
        }
    }
}
