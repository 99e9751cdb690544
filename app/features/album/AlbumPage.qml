import QtQuick
import Lumora

// One album: below 600 px the narrow list (disc groups of track rows), from 600 px the
// wide table with its sort. Nothing while loading; "Page not found" for an unknown id or
// a failed read. Every play button, the shuffle and the menu play through the page
// model's one playback.
// DetailScaffold's Loaders make the header and the bar parts, which Qt 6.4 cannot make
// from a bound component, so the page stays unbound; the headers and the rows are views
// of their own.
Item {
    id: page

    required property pageRoute route
    readonly property var params: route.params

    // By the window's class, not the width the shell's columns leave the page; a page
    // outside a window (a test's) goes by its own width.
    readonly property bool wide: Theme.screenSizeFor(Window.width > 0 ? Window.width : width)
                                 !== Theme.Mobile

    objectName: "page-album"

    AlbumPageModel {
        id: album
        albumId: page.params.id ?? ""
        wide: page.wide
    }

    ArtworkColor {
        id: palette
        seed: album.artworkSeed
        path: album.artworkPath
    }

    EmptyState {
        objectName: "album-not-found"
        anchors.centerIn: parent
        width: parent.width
        visible: album.status === AlbumPageModel.NotFound
        icon: "album"
        title: qsTrId("page.notFound.title")
        message: qsTrId("page.notFound.body")
    }

    DetailScaffold {
        id: scaffold
        anchors.fill: parent
        visible: album.status === AlbumPageModel.Ready
        accentColor: palette.color
        model: album.status === AlbumPageModel.Ready ? album.content : null
        header: page.wide ? wideHeader : narrowHeader
        barTitle: barTitleComponent
        barLeading: barLeadingComponent
        delegate: AlbumRows {
            pageModel: album
            rowWidth: scaffold.width
        }
    }

    // qmllint disable unqualified
    Component {
        id: barTitleComponent
        EntityNameText {
            entityType: "album"
            entityId: album.albumId
            originalName: album.title
            nameStyle: Theme.text.titleMedium
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Component {
        id: barLeadingComponent
        CompactPlayButton {
            playback: album.playback
        }
    }

    Component {
        id: narrowHeader
        AlbumNarrowHeader {
            pageModel: album
        }
    }

    Component {
        id: wideHeader
        AlbumWideHeader {
            pageModel: album
        }
    }
    // qmllint enable unqualified
}
