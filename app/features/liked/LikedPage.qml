import QtQuick
import QtQuick.Controls
import Lumora

// The liked songs as one collection, most recently liked first; nothing until the liked
// set has loaded, and what says so when it could not be read.
Page {
    id: page

    required property pageRoute route

    objectName: "page-liked"
    background: null

    LikedPageModel {
        id: liked
    }

    TrackCollectionView {
        anchors.fill: parent
        visible: liked.loaded && !liked.unreadable
        accentColor: Theme.primary
        title: qsTrId("liked.title")
        kindLabel: qsTrId("liked.kind")
        artwork: Component {
            LikedArtwork {
                size: Theme.headerArtworkSize
                radius: Theme.radiusMedium
            }
        }
        trackIds: liked.trackIds
        contextType: "liked"
        contextLabel: qsTrId("liked.title")
        emptyText: qsTrId("liked.empty")
    }

    LibraryUnreadableView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingL, Theme.onboardingCardWidth)
        visible: liked.unreadable
    }
}
