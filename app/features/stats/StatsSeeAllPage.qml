pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Lumora

// One ranking of the chosen period in full (up to 50): the period, then the rows.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId
    background: null

    StatsSeeAllModel {
        id: seeAll
        pageId: page.route.pageId
    }

    StatsFrame {
        id: frame
        anchors.fill: parent
        title: seeAll.title
        maxWidth: 640

        Text {
            objectName: "stats-see-all-period"
            x: 16
            width: parent.width - 32
            topPadding: 4
            bottomPadding: 8
            text: seeAll.periodLine
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
        ListView {
            objectName: "stats-see-all-list"
            // No current row of the view's own, and its (invisible) highlight stays put: it
            // glided after a current row that rows coming in above it moved, a frame at a
            // time, so the window kept drawing for seconds after each scan.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            width: parent.width
            height: count * Theme.listRowExtent
            interactive: false
            model: seeAll.rows

            delegate: StatsRankRow {
                width: ListView.view.width
                height: Theme.listRowExtent
                entityType: seeAll.list === "tracks" ? "track" : seeAll.list === "artists" ? "artist" : "album"
                circle: seeAll.list === "artists"
                onTapped: {
                    if (seeAll.list === "tracks")
                        seeAll.playRanking(index)
                    else
                        TypedNavigation.pushLumPage(seeAll.list === "artists" ? "artist" : "album", { id: entityId })
                }
            }
        }
    }
}
