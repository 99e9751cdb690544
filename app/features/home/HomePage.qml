import QtQuick
import QtQuick.Controls
import Lumora

// The root page of the home tab: the home body once the library has songs, else the
// onboarding face under the header without chips.
// Both faces are the Loader's components, which cannot be bound (Qt 6.4), so the page
// stays unbound, and the lint's unqualified check is off where they reach it.
Page {
    id: page

    required property pageRoute route

    objectName: "page-home"
    background: null

    HomePageModel {
        id: homeModel
    }

    Loader {
        anchors.fill: parent
        sourceComponent: homeModel.showsBody ? body : onboarding
    }

    Component {
        id: body
        HomeBody {
            // qmllint disable unqualified
            home: homeModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: onboarding
        Flickable {
            objectName: "home-onboarding"
            contentWidth: width
            contentHeight: Math.max(height + 1, column.implicitHeight)
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: column
                width: parent.width

                HomeHeader {
                    width: parent.width
                    // qmllint disable unqualified
                    home: homeModel
                    // qmllint enable unqualified
                    showFilters: false
                }
                HomeOnboarding {
                    width: parent.width
                    // qmllint disable unqualified
                    height: Math.max(implicitHeight, page.height - y)
                    view: homeModel.onboarding
                    folders: homeModel.libraryFolders
                    // qmllint enable unqualified
                }
            }
        }
    }
}
