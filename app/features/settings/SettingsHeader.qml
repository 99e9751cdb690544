import QtQuick
import QtQuick.Layouts
import Lumora

// A settings screen's header, 56 px: outside the wide shell's top bar a back button (pop,
// or the product page when nothing is below; back() when the screen owns it), inside it a
// 16 px gap; then the title, or the item given as titleContent (a search field) while
// titleReplaced, then the actions and a 4 px gap.
Item {
    id: header

    property string title
    property alias titleContent: titleHolder.data
    property bool titleReplaced: false
    // For a header over a full-window screen rather than a location: the back button
    // then asks the screen to go (back()) instead of leaving the location below it.
    property bool ownsBack: false
    default property alias actions: actionRow.data

    signal back()

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: 56

    SettingsFrameModel {
        id: navigation
    }

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: Theme.spacingXs
        spacing: 0

        IconButton {
            objectName: "settings-back"
            visible: !header.TopBarScope.exists
            Layout.alignment: Qt.AlignVCenter
            iconName: "arrow_back"
            iconColor: Theme.textPrimary
            tooltip: qsTrId("settingsView.back")
            onClicked: header.ownsBack ? header.back() : navigation.back()
        }
        Item {
            visible: header.TopBarScope.exists
            Layout.preferredWidth: Theme.spacingL
        }
        Item {
            id: titleHolder
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "settings-header-title"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: !header.titleReplaced
                text: header.title
                font: Theme.text.headlineMedium.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
