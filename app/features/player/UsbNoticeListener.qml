import QtQuick

// Announces USB DACs as they come and go; the desktop has no USB engine to listen to.
Item {
    objectName: "usb-notice-listener"
    visible: false
}
