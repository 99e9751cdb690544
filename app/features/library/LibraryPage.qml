import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import Lumora

// The library tab's root page: one list or grid that scrolls as a whole, headed by the
// page header, the filter chips and (for the entry filters) the sort row. Its body follows
// the library filter: the entries as rows or cards, all songs, or the folders.
// The bodies come from a Loader and the lists' header from another file; neither can make
// a bound component, so the page stays unbound, and the lint check, which cannot follow
// an unbound component's ids, is off around the components alone.
Item {
    id: page

    required property pageRoute route

    readonly property string filter: LayoutPrefs.libraryFilter
    // By the window's class, not the width the shell's columns leave the page; a page
    // outside a window (a test's) goes by its own width.
    readonly property bool mobile: Theme.screenSizeFor(Window.width > 0 ? Window.width : width)
                                   === Theme.Mobile
    readonly property bool entriesShown: filter !== "songs" && filter !== "folders"
    readonly property bool grid: entriesShown && LayoutPrefs.libraryViewMode === "grid"
    // The height of what stands above the body, for the empty states that fill the rest.
    property real topHeight: 0

    objectName: "page-library"

    LibraryEntriesModel {
        id: entries
    }

    // The songs are sorted on a worker, which on a single core would hold back the page's
    // first frame: unless the page opens on them, they are asked for once it is drawn.
    SongsView {
        id: songsView
        active: page.filter === "songs" || page.drawn
    }

    property bool drawn: false

    Connections {
        target: page.Window.window
        enabled: !page.drawn
        function onFrameSwapped() { page.drawn = true }
    }

    CreatePlaylistFlow {
        id: createPlaylist
    }

    // The header of every body, made once: each body's header slot takes it in, so a new
    // filter or view mode does not make it again. Until a slot takes it, it stands nowhere.
    property LibraryPageTop sharedTop: LibraryPageTop {
        width: page.width
        mobile: page.mobile
        sortRow: page.entriesShown
        onCreatePlaylist: createPlaylist.start()
        // A header that grows as it loads (the sort row) would leave the list opened
        // part-way down: until the user scrolls, the list stays at its top, once the new
        // height is laid out. A queued call, not a Timer of no interval: such a Timer runs
        // on the animation clock, where it starts and ends at once, and when the last
        // animation ended in that turn Qt 6.4 stopped the clock's driver twice and warned.
        onHeightChanged: {
            page.topHeight = height
            // qmllint disable
            if (!page.bodyMoved)
                Qt.callLater(page.showBodyTop)
            // qmllint enable
        }
        Component.onCompleted: page.topHeight = height
    }

    // qmllint disable unqualified
    // A body's header slot: holds the shared header, moved left by the body's inset so
    // that it spans the page.
    component TopSlot: Item {
        property real inset: 0

        height: page.sharedTop.height
        Component.onCompleted: {
            page.sharedTop.parent = this
            page.sharedTop.x = -inset
        }
    }

    Component {
        id: pageTop

        TopSlot {
            width: page.width
        }
    }

    // Fills what the list leaves below its rows with the empty state.
    Component {
        id: entriesEnd

        Item {
            width: page.width
            height: entries.count === 0 ? Math.max(Theme.emptyStateMinHeight, page.height - page.topHeight)
                                        : Theme.spacingXxl

            EmptyState {
                objectName: "library-empty"
                visible: entries.count === 0
                anchors.fill: parent
                icon: "library_music"
                title: qsTrId("library.empty")
            }
        }
    }

    Component {
        id: entryList

        ListView {
            objectName: "library-list"
            // No current row of the view's own, and its (invisible) highlight stays put: it
            // glided after a current row that rows coming in above it moved, a frame at a
            // time, so the window kept drawing for seconds after each scan.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            model: entries
            header: pageTop
            footer: entriesEnd
            reuseItems: true
            FocusGroup.list: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: LibraryEntryRow {
                width: ListView.view.width
                height: Theme.listRowExtent
            }
        }
    }

    Component {
        id: mobileGrid

        MediaGridSliver {
            id: grid

            objectName: "library-grid"
            model: entries
            header: TopSlot {
                width: grid.width
                inset: grid.leftMargin
            }
            footer: entriesEnd
            delegate: LibraryEntryCard {
                size: grid.cardSize
            }
        }
    }

    Component {
        id: framedGrid

        FramedMediaGridSliver {
            id: grid

            objectName: "library-grid"
            model: entries
            header: TopSlot {
                width: grid.width
                inset: grid.leftMargin
            }
            footer: entriesEnd
            delegate: LibraryEntryFramedCard {
                width: grid.cellWidth
                height: grid.cellHeight
                cardSize: grid.cardSize
                inset: grid.frameInset
            }
        }
    }

    Component {
        id: songList

        ListView {
            id: list

            objectName: "library-songs"
            // No current row of the view's own, and its (invisible) highlight stays put: it
            // glided after a current row that rows coming in above it moved, a frame at a
            // time, so the window kept drawing for seconds after each scan.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            model: songsView.rows
            header: pageTop
            reuseItems: true
            // The songs are one stop for Tab, after the sort bar's own.
            FocusGroup.list: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            // A scan batch that sorts songs in above the first visible one leaves it in
            // place.
            ListScrollController {
                view: list
                rowExtent: Theme.listRowExtent
            }

            delegate: DelegateChooser {
                role: "rowKind"

                DelegateChoice {
                    roleValue: "empty"

                    Item {
                        width: list.width
                        height: Math.max(Theme.emptyStateMinHeight, page.height - page.topHeight)

                        EmptyState {
                            objectName: "songs-empty"
                            anchors.fill: parent
                            icon: "music_note"
                            outlined: true
                            title: songsView.unreadable ? qsTrId("library.unreadable.title")
                                                        : qsTrId("library.songs.empty")
                        }
                    }
                }
                DelegateChoice {
                    roleValue: "sortBar"

                    SongsSortBar {
                        width: list.width
                        songs: songsView
                        FocusGroup.entry: false
                    }
                }
                DelegateChoice {
                    roleValue: "track"

                    TrackRow {
                        id: row

                        width: list.width
                        showColumns: true
                        moreButton: true
                        onActivateRequested: songsView.rows.activate(row.index)
                    }
                }
                DelegateChoice {
                    roleValue: "gap"

                    Item {
                        width: list.width
                        height: Theme.spacingXxl
                    }
                }
            }
        }
    }

    // The library folders, as the folder page lists a folder's subfolders.
    Component {
        id: folderList

        FolderContentSlivers {
            objectName: "library-folders"
            header: pageTop
        }
    }
    // qmllint enable unqualified

    property bool bodyMoved: false

    // Every body is a ListView or GridView, though to the lint check the Loader's item is a
    // plain object.
    function showBodyTop() {
        const view = bodyLoader.item
        // qmllint disable type
        if (!page.bodyMoved && view)
            view.positionViewAtBeginning()
        // qmllint enable type
    }

    Connections {
        target: bodyLoader.item
        ignoreUnknownSignals: true
        function onMovementStarted() { page.bodyMoved = true }
    }

    Loader {
        id: bodyLoader

        onLoaded: page.bodyMoved = false

        anchors.fill: parent
        // From the preferences themselves: the page's derived properties may not have
        // followed a change yet when this is evaluated, and a stale one would make (and
        // throw away) a body of the old view mode.
        sourceComponent: {
            const filter = LayoutPrefs.libraryFilter
            if (filter === "songs")
                return songList
            if (filter === "folders")
                return folderList
            if (LayoutPrefs.libraryViewMode !== "grid")
                return entryList
            return page.mobile ? mobileGrid : framedGrid
        }
    }
}
