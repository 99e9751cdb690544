import QtQuick
import Qt.labs.qmlmodels
import Lumora

// A page that shows one list of track ids as a collection (the liked page):
//   TrackCollectionView {
//       accentColor: Theme.primary; title: qsTrId("shell.library.favorites"); kindLabel: "Playlist"
//       artwork: Component { LikedArtwork { size: 220; radius: 8 } }
//       trackIds: ids; contextType: "liked"; contextLabel: title
//       emptyText: qsTrId(…)
//   }
// Header: the artwork (220, square), the title (3 lines), the meta line (kind · count ·
// duration) and the play and shuffle buttons; the collapsed bar: title and compact play;
// the body: the tracks with artwork, album and duration columns from 720 px, or the empty
// state.
// DetailScaffold's Loaders make the header and bar parts, which cannot be bound
// components (Qt 6.4), so the view stays unbound; the lint's unqualified check is off
// around the components' lines that reach the view.
DetailScaffold {
    id: view

    property string kindLabel
    property string title
    property Component artwork
    property alias trackIds: body.trackIds
    property alias contextType: body.contextType
    property alias contextId: body.contextId
    property alias contextLabel: body.contextLabel
    property string emptyText

    objectName: "track-collection-view"

    CollectionRows {
        id: body
    }
    CollectionSummary {
        id: summary

        trackIds: body.trackIds
        leadingParts: [view.kindLabel]
    }

    model: body.rows

    header: Component {
        // qmllint disable unqualified
        CollectionHeader {
            artworkSize: Theme.headerArtworkSize
            artwork: view.artwork

            Text {
                objectName: "collection-title"
                width: parent.width
                text: view.title
                font: Theme.text.headlineMedium.font
                color: Theme.textPrimary
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 3
            }
            Text {
                objectName: "collection-meta"
                width: parent.width
                text: summary.metaText
                font: Theme.text.bodyMedium.font
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            actions: PlaybackActions {
                width: parent.width
                size: Theme.collectionPlayButtonSize
                playback: body.playback
            }
        }
        // qmllint enable unqualified
    }
    barTitle: Component {
        Text {
            // qmllint disable unqualified
            text: view.title
            // qmllint enable unqualified
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    barLeading: Component {
        CompactPlayButton {
            // qmllint disable unqualified
            playback: body.playback
            // qmllint enable unqualified
        }
    }

    delegate: DelegateChooser {
        role: "rowKind"

        DelegateChoice {
            roleValue: "empty"

            EmptyState {
                // qmllint disable unqualified
                width: view.list.width
                icon: "music_note"
                outlined: true
                title: view.emptyText
                // qmllint enable unqualified
            }
        }
        DelegateChoice {
            roleValue: "track"

            TrackRow {
                id: row

                // qmllint disable unqualified
                width: view.list.width
                showColumns: true
                moreButton: true
                onActivateRequested: body.rows.activate(row.index)
                // qmllint enable unqualified
            }
        }
    }
}
