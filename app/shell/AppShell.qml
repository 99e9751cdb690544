import QtQuick
import Lumora

// The navigation shell: the four tab branches side by side, only the current one shown.
Item {
    id: shell
    objectName: "app-shell"

    Repeater {
        model: 4

        BranchStack {
            required property int index

            anchors.fill: parent
            branch: index
        }
    }
}
