import QtQuick
import Lumora

// One artist: the header (on the blurred banner from 560 px), its most played tracks
// under "Popular" and the shelf of the albums it is the album artist of. Nothing while
// loading; "Page not found" for an unknown id or a failed read. The play buttons and the
// menu play through the page model's one playback.
// Loaders (DetailScaffold, ArtistBanner) make the header, banner and bar parts, which
// Qt 6.4 cannot make from a bound component, so the page stays unbound; the header and
// the rows are views of their own.
Item {
    id: page

    required property pageRoute route
    readonly property var params: route.params

    objectName: "page-artist"

    ArtistPageModel {
        id: artist
        artistId: page.params.id ?? ""
    }

    ArtworkColor {
        id: palette
        seed: artist.artworkSeed
        path: artist.artworkPath
    }

    EmptyState {
        objectName: "artist-not-found"
        anchors.centerIn: parent
        width: parent.width
        visible: artist.status === ArtistPageModel.NotFound
        icon: "person"
        title: qsTrId("page.notFound.title")
        message: qsTrId("page.notFound.body")
    }

    DetailScaffold {
        id: scaffold
        anchors.fill: parent
        visible: artist.status === ArtistPageModel.Ready
        accentColor: palette.color
        model: artist.status === ArtistPageModel.Ready ? artist.content : null
        header: bannerComponent
        barTitle: barTitleComponent
        barLeading: barLeadingComponent
        delegate: ArtistRows {
            pageModel: artist
            rowWidth: scaffold.width
        }
    }

    // qmllint disable unqualified
    Component {
        id: bannerComponent
        ArtistBanner {
            artworkSeed: artist.artworkSeed
            artworkPath: artist.artworkPath
            header: headerComponent
        }
    }

    Component {
        id: barTitleComponent
        EntityNameText {
            entityType: "artist"
            entityId: artist.artistId
            originalName: artist.name
            nameStyle: Theme.text.titleMedium
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Component {
        id: barLeadingComponent
        CompactPlayButton {
            playback: artist.playback
        }
    }

    Component {
        id: headerComponent
        ArtistHeader {
            pageModel: artist
        }
    }
    // qmllint enable unqualified
}
