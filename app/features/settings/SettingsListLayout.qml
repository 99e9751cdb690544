pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The settings list of narrow windows: the pages under their group headings (a heading
// shows even when none of its pages does); the header's search button swaps the title for
// a search field, whose non-blank text shows the matching settings instead.
SettingsFrame {
    id: list
    objectName: "settings-list"

    property bool searching: false

    function toggleSearch() {
        searching = !searching
        field.clear()
        list.search.query = ""
        if (searching)
            field.forceActiveFocus()
    }

    readonly property SettingsSearchModel search: SettingsSearchModel {
    }

    header: SettingsHeader {
        width: parent ? parent.width : 0
        title: qsTrId("settingsView.title")
        titleReplaced: list.searching
        titleContent: TextInput {
            id: field
            objectName: "settings-search-field"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: parent ? parent.width : 0
            visible: list.searching
            font: Theme.text.bodyLarge.font
            color: Theme.textPrimary
            selectionColor: Theme.primary
            selectedTextColor: Theme.onPrimary
            selectByMouse: true
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTrId("settingsView.search.hint")
            onTextEdited: list.search.query = text

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                visible: field.text === ""
                text: qsTrId("settingsView.search.hint")
                font: field.font
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }

        IconButton {
            objectName: "settings-search-button"
            iconName: list.searching ? "close" : "search"
            iconColor: Theme.textPrimary
            tooltip: list.searching ? qsTrId("settingsView.search.clear")
                                    : qsTrId("settingsView.search.hint")
            onClicked: list.toggleSearch()
        }
    }

    SettingsSearchResults {
        visible: list.searching && list.search.active
        model: list.search
    }

    Repeater {
        model: SettingsCategoriesModel {
            headings: true
        }

        Item {
            id: entry

            required property bool heading
            required property string pageName
            required property string title
            required property string pageIcon
            required property string summary
            required property string elementKey

            visible: !list.searching
            width: list.contentWidth
            height: heading ? headingItem.implicitHeight : row.implicitHeight

            SettingsSectionTitle {
                id: headingItem
                visible: entry.heading
                width: parent.width
                text: entry.title
            }
            SettingsCategoryRow {
                id: row
                objectName: entry.heading ? "" : entry.elementKey
                visible: !entry.heading
                width: parent.width
                pageName: entry.pageName
                title: entry.title
                iconName: entry.pageIcon
                summary: entry.summary
            }
        }
    }
}
