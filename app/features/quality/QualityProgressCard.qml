import QtQuick
import Lumora

// What the check is doing or can do for the page's scope: the main and sub lines, the
// one button that fits and the progress bar.
Rectangle {
    id: card
    objectName: "quality-card"

    required property QualityPageModel quality

    readonly property string button: quality.cardButton
    readonly property bool pill: button === "pause" || button === "resume" || button === "recheck"

    implicitHeight: column.implicitHeight + 2 * Theme.spacingL
    radius: 12
    color: Theme.surfaceHigh

    Column {
        id: column
        x: Theme.spacingL
        y: Theme.spacingL
        width: card.width - 2 * Theme.spacingL

        Item {
            width: column.width
            height: Math.max(2 * 1.5 * 13 * Theme.textScale, 40, action.visible ? action.height : 0)

            Text {
                objectName: "quality-progress-text"
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - (action.visible ? action.width + 12 : 0)
                text: card.quality.cardMain
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            ActionButton {
                id: action
                objectName: card.button === "pause" || card.button === "resume"
                            ? "quality-pause"
                            : card.button === "recheck" ? "quality-recheck" : "quality-start"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.button !== ""
                width: Math.min(implicitWidth, (Window.window ? Window.window.width : 800) / 2)
                text: card.quality.cardButtonText
                kind: card.pill ? ActionButton.Outlined : ActionButton.Filled
                compact: true
                onClicked: card.quality.pressCardButton()
            }
        }
        Item {
            width: column.width
            height: 1.5 * 12 * Theme.textScale

            Text {
                objectName: "quality-progress-sub"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: card.quality.cardSub
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Item {
            width: column.width
            height: 4
        }
        Rectangle {
            objectName: "quality-progress-bar"
            width: column.width
            height: 5
            radius: 3
            color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.25)

            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, card.quality.cardProgress))
                height: parent.height
                radius: 3
                color: Theme.primary
            }
        }
    }
}
