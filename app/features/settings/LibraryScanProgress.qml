import QtQuick
import Lumora

// The running scan's progress on the library page.
Item {
    width: parent ? parent.width : implicitWidth
    implicitHeight: progress.visible ? progress.implicitHeight + 2 * Theme.spacingS : 0

    ScanProgressView {
        id: progress
        x: Theme.spacingL
        y: Theme.spacingS
        width: parent.width - 2 * Theme.spacingL
    }
}
