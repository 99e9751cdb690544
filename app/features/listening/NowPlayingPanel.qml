import QtQuick

// A body of the right panel; empty until its view is built.
Item {
    objectName: "now-playing-panel"
}
