import QtQuick

// Stand-in until the signal path card lands.
Item {
    objectName: "signal-path-card"
}
