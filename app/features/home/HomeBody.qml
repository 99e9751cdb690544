pragma ComponentBehavior: Bound
import QtQuick
import Lumora

// The home body: the header with its chips, the empty state when every section is
// empty, one block per visible section, 24 px; it can always be scrolled.
Flickable {
    id: body

    required property HomePageModel home

    objectName: "home-body"
    contentWidth: width
    contentHeight: Math.max(height + 1, column.implicitHeight)
    boundsBehavior: Flickable.DragOverBounds

    Column {
        id: column
        width: body.width

        HomeHeader {
            id: header
            width: parent.width
            home: body.home
        }
        EmptyState {
            objectName: "home-empty"
            visible: body.home.homeEmpty
            width: parent.width
            height: Math.max(implicitHeight, body.height - header.height)
            icon: "library_music"
            title: qsTrId("home.empty")
        }
        Repeater {
            model: body.home.sections
            delegate: HomeSectionSliver {
                required property var modelData
                width: column.width
                home: body.home
                sectionId: modelData.id
                layout: modelData.layout
                titleId: modelData.titleId
            }
        }
        Item {
            width: 1
            height: Theme.spacingXl
        }
    }
}
