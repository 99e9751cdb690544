import QtQuick
import Lumora

// "Scope" and the stadium button naming the page's scope; a tap offers another scope.
Item {
    id: scopeRow
    objectName: "quality-scope-row"

    required property QualityPageModel quality

    implicitHeight: Math.max(40, button.height + Theme.spacingS)

    Row {
        x: Theme.spacingL
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("quality.page.scope")
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(13 * Theme.listTextScaler)
            color: Theme.textSecondary
        }
        AppAbstractButton {
            id: button
            objectName: "quality-scope-button"
            anchors.verticalCenter: parent.verticalCenter
            // The widest the row leaves it; the text's cap reads this, not the button's
            // own width, which follows the text.
            readonly property real maxWidth: Math.max(0, scopeRow.width - 2 * Theme.spacingL - 80)
            width: Math.min(implicitWidth, maxWidth)
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: Math.max(32, implicitContentHeight + 8)
            leftPadding: 12
            rightPadding: 8
            accessibleName: scopeRow.quality.scopeText
            onClicked: scopeRow.quality.chooseScope()

            background: Rectangle {
                radius: height / 2
                color: button.hovered ? Theme.hoverOverlay : "transparent"
                border.width: 1
                border.color: Theme.divider
            }
            contentItem: Row {
                spacing: 4

                Text {
                    objectName: "quality-scope-text"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, button.maxWidth - button.leftPadding
                                                - button.rightPadding - 22))
                    text: scopeRow.quality.scopeText
                    font.family: Theme.fontFamily
                    font.pixelSize: Math.round(14 * Theme.listTextScaler)
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "expand_more"
                    size: 18
                    color: Theme.textSecondary
                }
            }
        }
    }
}
