import QtQuick
import QtQuick.Layouts
import Lumora

// A ranked row: the rank, the artwork, the name over the figures. One button for
// assistive technologies.
Item {
    id: row

    required property int index
    required property int rank
    required property string entityId
    required property string storedName
    required property string subtitle
    required property string artworkSeed
    required property string artworkPath
    required property string key
    required property string accessibleLabel
    property string entityType: "track"
    property bool circle: false

    signal tapped()

    objectName: key
    implicitHeight: Theme.listRowExtent
    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    function accessiblePressAction() {
        row.tapped()
    }

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? Theme.pressedOverlay : tap.containsMouse ? Theme.hoverOverlay : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        Text {
            Layout.preferredWidth: 18 * Math.min(Theme.listTextScaler, 1.3)
            horizontalAlignment: Text.AlignHCenter
            text: row.rank
            font.family: Theme.fontFamily
            font.pixelSize: Math.round(13 * Math.min(Theme.listTextScaler, 1.3))
            font.weight: Font.ExtraBold
            color: Theme.textSecondary
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Artwork {
            objectName: "stats-rank-artwork"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            seed: row.artworkSeed
            path: row.artworkPath
            radius: 4
            circle: row.circle
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            EntityNameText {
                Layout.fillWidth: true
                entityType: row.entityType
                entityId: row.entityId
                originalName: row.storedName
                nameStyle: Theme.text.bodyMedium
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: row.subtitle
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
