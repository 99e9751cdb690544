import QtQuick

// Stand-in until the output device button lands.
Item {
    objectName: "device-button"
}
