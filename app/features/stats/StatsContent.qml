pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Lumora

// The period's figures: nothing until the totals arrive, the empty view for a period
// without plays, else the hero and the cards beside (wide) or above the rankings.
Item {
    id: content

    required property StatsPageModel stats
    property bool wide: false

    implicitHeight: !stats.loaded ? 0 : stats.empty ? empty.implicitHeight : grid.implicitHeight

    Column {
        id: empty
        objectName: "stats-empty"
        visible: content.stats.loaded && content.stats.empty
        width: content.width
        topPadding: 48
        spacing: 8

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "bar_chart"
            size: 44
            color: Theme.textSecondary
            opacity: 0.7
        }
        Text {
            objectName: "stats-empty-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: content.stats.emptyTitle
            font: Theme.text.titleMedium.font
            color: Theme.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("stats.empty.rule")
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
    }

    GridLayout {
        id: grid
        visible: content.stats.loaded && !content.stats.empty
        width: content.width
        columns: content.wide ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 16

            StatsHero {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                stats: content.stats
            }
            StatsCard {
                objectName: "stats-timeline"
                visible: content.stats.timelineShown
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                title: content.stats.timelineTitle
                trailingName: "stats-average"
                trailingText: content.stats.averageBefore
                              + "<b><font color=\"" + Theme.textPrimary + "\">"
                              + content.stats.averageValue + "</font></b>"
                              + content.stats.averageAfter

                StatsChart {
                    objectName: "stats-timeline-chart"
                    width: parent.width
                    values: content.stats.timelineMinutes
                    highlighted: content.stats.timelineCurrent
                    tips: content.stats.timelineTips
                    chartKey: content.stats.chartKey
                }
                StatsBarAxis {
                    width: parent.width
                    labels: content.stats.timelineAxis
                }
            }
            StatsCard {
                objectName: "stats-hours"
                visible: content.stats.hoursShown
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                title: qsTrId("stats.hours.title")
                trailingName: "stats-peak"
                trailingText: content.stats.peakPrefix + "<b><font color=\"" + Theme.textPrimary
                              + "\">" + content.stats.peakRange + "</font></b>"

                StatsChart {
                    width: parent.width
                    compact: true
                    values: content.stats.hourMinutes
                    highlighted: content.stats.peakHour
                    Accessible.role: Accessible.Chart
                    Accessible.name: content.stats.peakPrefix + content.stats.peakRange
                }
                StatsHourAxis {
                    width: parent.width
                    labels: ["0", "6", "12", "18", content.stats.hourAxisEnd]
                }
            }
            Text {
                objectName: "stats-note"
                visible: content.stats.noteShown
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: content.stats.noteText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 0

            StatsSectionHeader {
                visible: content.stats.topTracks.count > 0
                Layout.fillWidth: true
                title: qsTrId("stats.topTracks")
                showAllKey: "stats-all-tracks"
                topSpace: content.wide ? 0 : 24
                onShowAllRequested: TypedNavigation.pushLumPage("stats.tracks", {})
            }
            Repeater {
                model: content.stats.topTracks

                delegate: StatsRankRow {
                    Layout.fillWidth: true
                    onTapped: content.stats.playRanking(index)
                }
            }
            StatsCardShelf {
                objectName: "stats-artists"
                Layout.fillWidth: true
                Layout.topMargin: 24
                title: qsTrId("stats.artists")
                showAllKey: "stats-all-artists"
                ranking: content.stats.topArtists
                circle: true
                entityType: "artist"
                onShowAllRequested: TypedNavigation.pushLumPage("stats.artists", {})
                onOpened: (entityId) => TypedNavigation.pushLumPage("artist", { id: entityId })
            }
            StatsCardShelf {
                objectName: "stats-albums"
                Layout.fillWidth: true
                Layout.topMargin: 24
                title: qsTrId("stats.albums")
                showAllKey: "stats-all-albums"
                ranking: content.stats.topAlbums
                entityType: "album"
                onShowAllRequested: TypedNavigation.pushLumPage("stats.albums", {})
                onOpened: (entityId) => TypedNavigation.pushLumPage("album", { id: entityId })
            }
        }
    }
}
