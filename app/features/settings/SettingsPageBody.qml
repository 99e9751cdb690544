import QtQuick

// The rows of one settings page, section by section, from the registry.
Column {
    id: body

    property string pageName

    width: parent ? parent.width : implicitWidth
}
