import QtQuick

// The desktop player strip under the wide layout; it holds nothing yet.
Item {
    objectName: "player-bar"
    implicitHeight: 72
}
