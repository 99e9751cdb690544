import QtQuick
import QtQuick.Layouts
import Lumora

// The notice that the library file is damaged (LibraryDamageNotice): a card near the top
// of the main column, over the pages and beneath what opens over them, until dismissed.
Item {
    id: host
    objectName: "library-damage-host"

    // What the frame takes at the window's top and beside the main column, which the
    // card keeps clear of.
    property real topInset: 0
    property real leftInset: 0
    property real rightInset: 0

    readonly property real columnWidth: Math.max(0, width - leftInset - rightInset)

    Rectangle {
        id: card
        objectName: "library-damage-notice"

        x: host.leftInset + (host.columnWidth - width) / 2
        y: host.topInset + Theme.spacingL
        width: Math.min(host.columnWidth - 2 * Theme.spacingL, Theme.messageMaxWidth)
        height: column.implicitHeight + 2 * Theme.spacingM
        radius: Theme.radiusMedium
        color: Theme.surfaceHighOpaque
        border.width: 1
        border.color: Theme.divider
        visible: LibraryDamageNotice.shown

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: Theme.spacingM
            anchors.leftMargin: Theme.spacingL
            spacing: Theme.spacingXs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingS

                MaterialIcon {
                    name: "report_problem"
                    outlined: true
                    size: Theme.iconSizeS
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "library-damage-notice-title"
                    Layout.fillWidth: true
                    text: LibraryDamageNotice.title
                    wrapMode: Text.Wrap
                    font: Theme.text.titleSmall.font
                    color: Theme.textPrimary
                }
                TextButton {
                    objectName: "library-damage-notice-dismiss"
                    text: LibraryDamageNotice.dismissLabel
                    onClicked: LibraryDamageNotice.dismiss()
                }
            }
            Text {
                objectName: "library-damage-notice-text"
                Layout.fillWidth: true
                text: LibraryDamageNotice.text
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font: ShellStyles.noticeText.font
                color: Theme.textSecondary
            }
        }
    }
}
