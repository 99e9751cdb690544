import QtQuick
import Lumora

// The narrow layout's player card above the bottom bar; it holds nothing yet.
Item {
    objectName: "mini-player"
    implicitHeight: 56 * Math.max(1, Theme.listTextScaler)
}
