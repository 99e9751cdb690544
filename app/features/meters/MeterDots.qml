pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The row of pills under the player's stage that shows which display is chosen: the
// current one long in the primary colour, the others short and faint. It takes no input
// and screen readers pass over it; the stage says what it shows.
Item {
    id: dots

    property int index
    property int count: 4

    implicitHeight: 6
    Accessible.ignored: true

    Row {
        anchors.centerIn: parent
        spacing: 6

        Repeater {
            model: dots.count

            Rectangle {
                required property int index

                width: index === dots.index ? 16 : 6
                height: 6
                radius: 3
                color: index === dots.index ? Theme.primary : Qt.alpha(Theme.textSecondary, 0.5)
            }
        }
    }
}
