import QtQuick
import QtQuick.Controls
import Lumora

// The root page of the home tab: the home body once the library has songs, else the
// onboarding face under the header without chips.
// Both faces are the Loader's components, which cannot be bound, so the page stays
// unbound.
// qmllint disable unqualified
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
            home: homeModel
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
                    home: homeModel
                    showFilters: false
                }
                HomeOnboarding {
                    width: parent.width
                    height: Math.max(implicitHeight, page.height - y)
                    view: homeModel.onboarding
                }
            }
        }
    }
}
