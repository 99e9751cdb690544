pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The devices sheet's column: "Playing on", one row per output of the merged list (the
// current one marked, with its badges), and the note on casting. The desktop has no
// such outputs, so it shows the header and the note.
Column {
    id: body
    objectName: "devices-sheet"

    required property DevicesSheetBodyModel model

    topPadding: Theme.spacingS
    bottomPadding: Theme.spacingL

    Text {
        objectName: "devices-sheet-header"
        width: body.width
        leftPadding: Theme.spacingL
        rightPadding: Theme.spacingL
        bottomPadding: Theme.spacingS
        text: qsTrId("devices.sheet.header")
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: body.model.rows

        delegate: AppAbstractButton {
            id: row
            required property var modelData
            required property int index
            objectName: "devices-row-" + index
            width: body.width
            leftPadding: Theme.spacingL
            rightPadding: Theme.spacingL
            topPadding: Theme.dragHandleMargin
            bottomPadding: Theme.dragHandleMargin
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            accessibleName: modelData.title
            accessibleCheckable: true
            accessibleChecked: modelData.selected
            onClicked: body.model.select(index)

            contentItem: Row {
                spacing: Theme.spacingM

                Rectangle {
                    width: Theme.leadingSize - Theme.spacingXs
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    radius: Theme.radiusSmall
                    color: Theme.surfaceHigh

                    MaterialIcon {
                        anchors.centerIn: parent
                        name: row.modelData.icon
                        size: Theme.iconSizeM
                        color: row.modelData.selected ? Theme.primary : Theme.textSecondary
                    }
                }

                Column {
                    width: row.availableWidth - 2 * Theme.leadingSize
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingXxs

                    Flow {
                        width: parent.width
                        spacing: Theme.inlineGap

                        Text {
                            text: row.modelData.title
                            font: Theme.text.titleMedium.font
                            color: row.modelData.selected ? Theme.primary : Theme.textPrimary
                        }
                        Repeater {
                            model: row.modelData.badges

                            delegate: SignalBadgeChip {
                                required property var modelData
                                required property int index
                                objectName: "devices-badge-" + index
                                label: modelData.label
                                tone: modelData.tone
                                warning: modelData.warning
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.subtitle
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }

                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: Theme.iconSizeM
                    color: Theme.primary
                    opacity: row.modelData.selected ? 1 : 0
                }
            }
        }
    }

    Text {
        objectName: "devices-footer-note"
        width: body.width
        leftPadding: Theme.spacingL
        rightPadding: Theme.spacingL
        topPadding: Theme.spacingS
        text: qsTrId("devices.sheet.footer")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
