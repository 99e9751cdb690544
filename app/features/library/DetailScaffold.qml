import QtQuick
import QtQuick.Controls
import Lumora

// The frame of a collection page (album, artist, folder, playlist, liked): one ListView
// whose header is the page header on a gradient of the accent colour, whose rows are the
// page's flattened model, and a 32-px end; over it a top bar with the back button (when
// the branch can go back and no TopBarScope holds the page) and, once scrolled past
// 220 px, the bar leading view and the title on the accent blended over the surface
// (200 ms).
//
//   DetailScaffold {
//       accentColor: palette.color
//       header: Component { CollectionHeader { … } }     // width set by the scaffold
//       barTitle: Component { Text { text: title } }
//       barLeading: Component { CompactPlayButton { … } }
//       model: sections                                  // a SectionListModel
//       delegate: DelegateChooser { role: "rowKind" … }
//   }
// The list's header and footer cannot be bound components (Qt 6.4), so the frame stays
// unbound, and the lint's unqualified check is off around their lines.
Item {
    id: scaffold

    property color accentColor: Theme.primary
    property Component header
    property Component barTitle
    property Component barLeading
    property alias model: list.model
    property alias delegate: list.delegate
    readonly property alias list: list
    // Holds the list's first visible row while its rows change; a page that reorders its
    // rows drives the drag through it.
    readonly property alias listScroll: listScroll
    // How far the page has scrolled from its top.
    readonly property real scrollOffset: list.contentY - list.originY
    readonly property bool collapsed: CollectionLayout.scaffoldCollapsed(scrollOffset)
    readonly property bool backShown: AppRouter.canPop && !TopBarScope.exists
    readonly property real topInset: 0

    objectName: "detail-scaffold"

    ListView {
        id: list
        // No current row of the view's own, and its (invisible) highlight stays put: it
        // glided after a current row that rows coming in above it moved, a frame at a
        // time, so the window kept drawing for seconds after each scan.
        currentIndex: -1
        highlightFollowsCurrentItem: false

        objectName: "detail-scaffold-list"
        anchors.fill: parent
        reuseItems: true
        // The rows are one stop for Tab (the arrows move among them); the header's
        // controls keep their own.
        FocusGroup.list: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // A header that grows as it loads would leave the page opened part-way down (and
        // so collapsed): until the user scrolls, the page stays at its top.
        property bool userScrolled: false
        onMovementStarted: userScrolled = true

        ListScrollController {
            id: listScroll

            view: list
            rowExtent: Theme.listRowExtent
        }

        header: Item {
            // qmllint disable unqualified
            width: list.width
            height: headerLoader.height + headerLoader.y + Theme.spacingL
            onHeightChanged: if (!list.userScrolled) Qt.callLater(list.positionViewAtBeginning)
            // qmllint enable unqualified

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        // qmllint disable unqualified
                        color: CollectionLayout.scaffoldAccent(scaffold.accentColor, Theme.dark)
                        // qmllint enable unqualified
                    }
                    GradientStop {
                        position: 1
                        color: "transparent"
                    }
                }
            }
            Loader {
                id: headerLoader

                objectName: "detail-scaffold-header"
                x: Theme.spacingL
                // qmllint disable unqualified
                y: scaffold.topInset + (scaffold.backShown ? Theme.headerBarHeight : Theme.spacingXl)
                width: parent.width - 2 * Theme.spacingL
                sourceComponent: scaffold.header
                // qmllint enable unqualified
            }
        }
        footer: Item {
            // qmllint disable unqualified
            width: list.width
            // qmllint enable unqualified
            height: Theme.spacingXxl
        }
    }

    Rectangle {
        id: bar

        objectName: "detail-scaffold-bar"
        width: parent.width
        height: scaffold.topInset + Theme.headerBarHeight
        color: scaffold.collapsed
               ? CollectionLayout.scaffoldBarColor(scaffold.accentColor, Theme.surface, Theme.dark)
               : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: ControlStyles.colorDuration
            }
        }

        Row {
            x: Theme.spacingS
            y: scaffold.topInset
            height: Theme.headerBarHeight
            width: parent.width - Theme.spacingS - Theme.spacingL
            spacing: 0

            IconButton {
                objectName: "detail-scaffold-back"
                visible: scaffold.backShown
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow_back"
                iconColor: Theme.textPrimary
                tooltip: qsTrId("collection.back")
                onClicked: AppRouter.pop()
            }
            Item {
                visible: scaffold.collapsed
                width: Theme.spacingS
                height: 1
            }
            Loader {
                objectName: "detail-scaffold-bar-leading"
                active: scaffold.collapsed
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: scaffold.barLeading
            }
            Item {
                visible: scaffold.collapsed
                width: Theme.spacingM
                height: 1
            }
            Loader {
                objectName: "detail-scaffold-bar-title"
                active: scaffold.collapsed
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x)
                sourceComponent: scaffold.barTitle
            }
        }
    }
}
