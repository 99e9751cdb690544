import QtQuick
import Lumora

// The about page's row that opens the licence page.
SettingsNavRow {
    objectName: "about-licenses"
    width: parent ? parent.width : implicitWidth
    title: qsTrId("row.licenses.title")
    onTapped: licenses.open()

    AboutLicensesRowModel {
        id: licenses
    }
}
