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

    implicitHeight: Theme.meterDotSize
    Accessible.ignored: true

    Row {
        anchors.centerIn: parent
        spacing: Theme.meterDotSize

        Repeater {
            model: dots.count

            Rectangle {
                required property int index

                width: index === dots.index ? Theme.meterDotActiveWidth : Theme.meterDotSize
                height: Theme.meterDotSize
                radius: Theme.meterDotSize / 2
                color: index === dots.index ? Theme.primary : Theme.meterDotInactive
            }
        }
    }
}
