pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumora

// The settings frame of wide windows: the title and the search field, a line, then the
// category column beside the selected page (its title and rows), or, while the search
// text is not blank, the search results. A tile clears the search and selects its page
// in place of the current history entry.
Item {
    id: twoPane
    objectName: "settings-two-pane"

    // The location's page; empty at "/settings", which shows the first visible page.
    property string pageName

    SettingsFrameModel {
        id: frame
        pageName: twoPane.pageName
    }

    readonly property SettingsSearchModel search: SettingsSearchModel {
    }

    RowLayout {
        id: headerRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        height: 64
        spacing: Theme.spacingL

        Text {
            Layout.fillWidth: true
            text: qsTrId("settingsView.title")
            font.family: Theme.fontFamily
            font.pixelSize: 24
            font.weight: Font.ExtraBold
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        SettingsSearchField {
            id: field
            Layout.preferredWidth: 260
            onTextEdited: text => twoPane.search.query = text
        }
    }

    Rectangle {
        id: line
        anchors.top: headerRow.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }

    ListView {
        id: categories
        objectName: "settings-categories"
        anchors.top: line.bottom
        anchors.bottom: parent.bottom
        width: 240
        topMargin: Theme.spacingS
        leftMargin: Theme.spacingS
        rightMargin: Theme.spacingS
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // One stop for Tab, at the selected page's tile; the arrows move among the tiles.
        FocusGroup.list: true
        model: SettingsCategoriesModel {
        }

        delegate: SettingsCategoryTile {
            required property string pageName
            required property string elementKey
            required property string pageIcon
            required property bool pageIconOutlined
            required property string title

            objectName: elementKey
            width: ListView.view.width - Theme.spacingM
            iconName: pageIcon
            iconOutlined: pageIconOutlined
            label: title
            selected: frame.selectedListed && pageName === frame.selectedPage
            onClicked: {
                field.clear()
                twoPane.search.query = ""
                frame.selectCategory(pageName)
            }
        }
    }

    Rectangle {
        id: columnLine
        anchors.top: line.bottom
        anchors.bottom: parent.bottom
        anchors.left: categories.right
        width: 1
        color: Theme.divider
    }

    Flickable {
        id: pane
        objectName: "settings-pane"
        anchors.top: line.bottom
        anchors.bottom: parent.bottom
        anchors.left: columnLine.right
        width: Math.min(twoPane.width - columnLine.x - 1, 760)
        contentHeight: paneColumn.implicitHeight + Theme.spacingXl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            id: paneBar
            objectName: "settings-pane-scroll-bar"
        }

        // The rows stop short of the scroll bar, which would cover the ends of sliders.
        Column {
            id: paneColumn
            width: pane.width - paneBar.width

            SettingsSearchResults {
                visible: twoPane.search.active
                model: twoPane.search
            }
            Text {
                objectName: "settings-pane-title"
                visible: !twoPane.search.active
                x: Theme.spacingL
                width: paneColumn.width - 2 * Theme.spacingL
                topPadding: Theme.spacingL
                bottomPadding: Theme.spacingS
                text: frame.selectedTitle
                font: Theme.text.headlineSmall.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
            }
            SettingsPageBody {
                visible: !twoPane.search.active
                pageName: frame.selectedPage
            }
        }
    }
}
