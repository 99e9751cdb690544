pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The program's own folder and file chooser, where the desktop has no dialog of its own
// for Qt to show: the shown folder with a way up, its folders and files (a tap, Enter or
// Space picks a row; a double tap, or a second Enter or Space, opens a folder or takes a
// file; the rows are one stop for Tab, the arrows move among them), the file's name when
// saving, and the request's own buttons. Nothing is picked until the user picks a row.
FlowPopup {
    id: dialog
    objectName: "file-chooser"

    required property FileDialogRequest model
    readonly property FileChooser chooser: model.chooser
    dialogModel: model
    maxWidth: Theme.dialogWidthLarge
    maxHeight: Math.min(Theme.dialogMaxHeight, (parent ? parent.height : 800) - 2 * Theme.spacingL)

    function acceptPicked() {
        if (dialog.chooser.canAccept)
            dialog.model.accept(dialog.chooser.picked)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingM

        Text {
            Layout.fillWidth: true
            text: dialog.model.title
            font: Theme.text.titleLarge.font
            color: Theme.textPrimary
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingS

            IconButton {
                objectName: "file-chooser-up"
                iconName: "arrow_upward"
                tooltip: qsTrId("controls.fileDialog.up")
                enabled: dialog.chooser.canGoUp
                onClicked: dialog.chooser.goUp()
            }
            Text {
                objectName: "file-chooser-folder"
                Layout.fillWidth: true
                text: dialog.chooser.folderText
                font: Theme.text.bodyMedium.font
                color: Theme.textSecondary
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
        }

        ListView {
            id: entries
            objectName: "file-chooser-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: 6 * Theme.menuItemHeight
            clip: true
            model: dialog.chooser
            boundsBehavior: Flickable.StopAtBounds
            FocusGroup.list: true
            ScrollBar.vertical: ScrollBar {}

            delegate: KeyboardActivatable {
                id: entry

                required property int index
                required property string name
                required property bool folder
                required property string detail

                readonly property bool picked: dialog.chooser.currentRow === index

                objectName: "file-chooser-row-" + name
                width: ListView.view.width
                height: Math.max(Theme.menuItemHeight, lines.implicitHeight + Theme.spacingS)
                borderRadius: Theme.radiusSmall

                accessibleName: entry.name
                Accessible.selectable: true
                Accessible.selected: entry.picked

                // As the pointer does: Enter or Space picks the row, a second one opens it.
                onActivated: {
                    if (!entry.picked)
                        dialog.chooser.pick(entry.index)
                    else if (dialog.chooser.activate(entry.index))
                        dialog.acceptPicked()
                }

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: entry.picked ? Theme.sidebarSelection
                                        : hover.hovered ? Theme.hoverOverlay : "transparent"
                }

                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: dialog.chooser.pick(entry.index)
                    onDoubleTapped: {
                        if (dialog.chooser.activate(entry.index))
                            dialog.acceptPicked()
                    }
                }

                MaterialIcon {
                    id: kind
                    x: Theme.spacingS
                    anchors.verticalCenter: parent.verticalCenter
                    name: entry.folder ? "folder" : "description"
                    outlined: !entry.picked
                    color: entry.picked ? Theme.primary : Theme.textSecondary
                }
                // Name above, size and date below: one under the other at any width.
                Column {
                    id: lines
                    anchors.left: kind.right
                    anchors.leftMargin: Theme.spacingM
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacingS
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        width: parent.width
                        text: entry.name
                        font: Theme.text.bodyMedium.font
                        color: Theme.textPrimary
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "file-chooser-detail"
                        width: parent.width
                        visible: entry.detail !== ""
                        text: entry.detail
                        font: Theme.text.bodySmall.font
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }

            Text {
                objectName: "file-chooser-empty"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacingL
                visible: entries.count === 0
                text: dialog.chooser.unreadable ? qsTrId("controls.fileDialog.unreadable")
                                                : qsTrId("controls.fileDialog.empty")
                font: Theme.text.bodySmall.font
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        TextField {
            id: fileName
            objectName: "file-chooser-name"
            Layout.fillWidth: true
            visible: dialog.chooser.mode === FileChooser.SaveFile
            placeholderText: qsTrId("controls.fileDialog.fileName")
            text: dialog.chooser.fileName
            onTextEdited: dialog.chooser.fileName = text
            onAccepted: dialog.acceptPicked()
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacingS

            AppButton {
                objectName: "file-chooser-cancel"
                text: dialog.model.rejectLabel
                flat: true
                onClicked: dialog.close()
            }
            AppButton {
                objectName: "file-chooser-accept"
                text: dialog.model.acceptLabel
                highlighted: true
                enabled: dialog.chooser.canAccept
                onClicked: dialog.acceptPicked()
            }
        }
    }
}
