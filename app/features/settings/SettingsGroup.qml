import QtQuick

// The rows of one section, one column the full width, with no card of its own.
Column {
    width: parent ? parent.width : implicitWidth
}
