pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The choice sheet over a ChoiceSheetModel: the title, then the options (a section
// heading above those that open a section), each with its leading view before the label
// and its preview (or a line of text) under it, the selected ones in the primary colour
// with a check mark. A tap, Enter, Space or the assistive press pick; a long press on an
// option with its own long-press action closes without a value and runs that action
// afterwards.
BottomSheet {
    id: sheet

    required property ChoiceSheetModel model

    objectName: "choice-sheet"

    onClosed: sheet.model.closed()

    Connections {
        target: sheet.model
        function onCloseRequested() { sheet.close() }
    }

    Text {
        objectName: "choice-sheet-title"
        x: Theme.spacingL
        width: sheet.sheetWidth - 2 * Theme.spacingL
        bottomPadding: Theme.spacingS
        text: sheet.model?.title ?? ""
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }

    // The options: one list for the keys, opened at the selected one, round from end to end.
    Column {
        objectName: "choice-sheet-options"
        width: sheet.sheetWidth
        FocusGroup.list: true
        FocusGroup.wraps: true

        Repeater {
            model: sheet.model

            Column {
                id: option

                required property int index
                required property string label
                required property string note
                required property string sectionTitle
                required property string sectionNote
                required property bool selected
                required property bool hasLongPress
                required property string leadingView
                required property string previewView
                required property string previewText
                required property var viewArgs

                width: sheet.sheetWidth

                SectionHeader {
                    x: Theme.spacingL
                    width: option.width - 2 * Theme.spacingL
                    height: Theme.sectionHeaderHeight
                    visible: option.sectionTitle !== ""
                    title: option.sectionTitle
                    note: option.sectionNote
                }

                KeyboardActivatable {
                    objectName: "choice-" + option.index
                    width: option.width
                    height: Math.max(Theme.actionRowHeight, content.implicitHeight + 2 * Theme.spacingS,
                                    leading.height + 2 * Theme.spacingS)

                    accessibleName: option.label
                    accessibleCheckable: true
                    accessibleChecked: option.selected
                    checked: option.selected

                    onActivated: sheet.model.pick(option.index)

                    Rectangle {
                        anchors.fill: parent
                        visible: hover.hovered || press.pressed
                        color: press.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
                    }
                    HoverHandler {
                        id: hover
                        cursorShape: Qt.PointingHandCursor
                    }
                    MouseArea {
                        id: press
                        anchors.fill: parent
                        onClicked: sheet.model.pick(option.index)
                        onPressAndHold: {
                            if (option.hasLongPress)
                                sheet.model.longPress(option.index)
                        }
                    }

                    Loader {
                        id: leading
                        objectName: "choice-leading-" + option.index
                        x: Theme.spacingL
                        anchors.verticalCenter: parent.verticalCenter
                        visible: option.leadingView !== ""
                        Component.onCompleted: {
                            if (option.leadingView !== "")
                                setSource(Qt.resolvedUrl(option.leadingView + ".qml"), option.viewArgs)
                        }
                    }

                    Column {
                        id: content
                        x: leading.visible ? leading.x + leading.width + Theme.spacingM : Theme.spacingL
                        width: parent.width - x - Theme.spacingL
                               - (option.selected ? Theme.iconSizeM + Theme.spacingM : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacingXxs

                        Text {
                            id: text
                            width: parent.width
                            text: option.label
                            font: Theme.text.titleMedium.font
                            color: option.selected ? Theme.primary : Theme.textPrimary
                            wrapMode: Text.Wrap

                            Text {
                                visible: option.note !== ""
                                x: Math.min(text.contentWidth, text.width) + Theme.spacingXs
                                anchors.baseline: parent.baseline
                                text: option.note
                                font: ControlStyles.sectionNote.font
                                color: Theme.textSecondary
                            }
                        }

                        Loader {
                            objectName: "choice-preview-" + option.index
                            width: parent.width
                            visible: option.previewView !== ""
                            Component.onCompleted: {
                                if (option.previewView !== "")
                                    setSource(Qt.resolvedUrl(option.previewView + ".qml"), option.viewArgs)
                            }
                        }

                        Text {
                            objectName: "choice-preview-text-" + option.index
                            width: parent.width
                            visible: option.previewView === "" && option.previewText !== ""
                            text: option.previewText
                            font: ControlStyles.optionDescription.font
                            color: Theme.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }

                    MaterialIcon {
                        objectName: "choice-check"
                        visible: option.selected
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacingL
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: Theme.iconSizeM
                        color: Theme.primary
                    }
                }
            }
        }
    }

    Item {
        width: 1
        height: Theme.spacingS
    }
}
