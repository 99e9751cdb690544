import QtQuick
import QtQuick.Controls
import Lumora

// The black box in place of the pictures while there are no facts: a spinner while
// loading, else why there is nothing.
Rectangle {
    id: message

    required property SpectrumPageModel model

    objectName: "spectrum-message"
    height: model.wide ? 300 : 200
    color: "black"

    BusyIndicator {
        anchors.centerIn: parent
        running: message.model.loading && message.visible
        visible: message.model.loading
    }

    Text {
        objectName: "spectrum-message-text"
        anchors.fill: parent
        anchors.margins: 16
        visible: !message.model.loading
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: message.model.phase === "unavailable" ? qsTrId("quality.section.unavailable")
              : message.model.phase === "failed" ? qsTrId("quality.section.failed") : ""
        font: Theme.text.bodyMedium.font
        color: Theme.textSecondary
    }
}
