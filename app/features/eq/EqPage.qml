import QtQuick
import QtQuick.Controls
import Lumora

// The equaliser page: its body in the settings' sub-page frame.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId
    background: null

    SettingsSubPage {
        anchors.fill: parent
        title: qsTrId("eq.title")

        EqPageBody {
            width: parent ? parent.width : 0
        }
    }
}
