import QtQuick

// The volume readout of a USB DAC; the desktop has no USB engine, so it never shows.
Item {
    objectName: "dac-volume-overlay"
    visible: false
}
