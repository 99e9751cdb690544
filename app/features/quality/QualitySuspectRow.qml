import QtQuick
import Lumora

// One suspicious result: from 1024 px a four-column line (title, verdict tag, cut-off,
// format), narrower the shared track row with the tag as its badge. Either opens the
// track's spectrum page; a track gone from the library leaves the row blank.
Item {
    id: row

    required property QualityPageModel quality
    required property bool desktop
    required property int index
    required property string key
    required property string trackId
    required property int position
    required property bool missing
    required property int playStatus
    required property string titleText
    required property string artistsText
    required property string tooltipText
    required property string accessibleLabel
    required property string albumText
    required property real durationMs
    required property string artworkSeed
    required property string artworkPath
    required property audioFormat format

    // Read again whenever the page's details change.
    readonly property var detail: quality.detailsRevision >= 0 ? quality.detailOf(trackId) : ({})

    objectName: "quality-row-" + trackId
    height: Theme.listRowExtent

    // Only the row of the window's class is made (a track row hidden in every line of a
    // wide window cost as much again as the line), and neither for a missing track.
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: !row.desktop && !row.missing
        sourceComponent: Component {
            TrackRow {
                objectName: "quality-track-row-" + row.trackId
                index: row.index
                key: row.key
                trackId: row.trackId
                position: row.position
                missing: row.missing
                playStatus: row.playStatus
                titleText: row.titleText
                artistsText: row.artistsText
                tooltipText: row.tooltipText
                accessibleLabel: row.accessibleLabel
                albumText: row.albumText
                durationMs: row.durationMs
                artworkSeed: row.artworkSeed
                artworkPath: row.artworkPath
                format: row.format
                moreButton: true
                overrideActivation: true
                badge: Component {
                    QualityTag {
                        // The track row builds its badge in its own context.
                        label: row.detail.tag ?? ""
                    }
                }
                onActivationOverridden: row.quality.openSpectrum(row.trackId)
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: row.desktop && !row.missing
        sourceComponent: Component {
            Item {
                id: line
                objectName: "quality-line-" + row.trackId

                readonly property real free: width - 2 * Theme.spacingL - 110 - 90
                readonly property real titleWidth: free * 5 / 9
                readonly property real resultWidth: free * 4 / 9

                Rectangle {
                    anchors.fill: parent
                    color: Theme.hoverOverlay
                    opacity: lineHover.hovered ? 1 : 0
                }
                HoverHandler {
                    id: lineHover
                }
                TrackContextMenuRegion {
                    anchors.fill: parent
                    trackId: row.trackId
                    longPress: true
                }
                TapHandler {
                    onTapped: row.quality.openSpectrum(row.trackId)
                }
                Row {
                    x: Theme.spacingL
                    height: parent.height

                    Row {
                        width: line.titleWidth
                        height: parent.height
                        spacing: 12

                        Artwork {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 48
                            height: 48
                            radius: 4
                            seed: row.artworkSeed
                            path: row.artworkPath
                        }
                        TrackNameLines {
                            objectName: "quality-line-names"
                            anchors.verticalCenter: parent.verticalCenter
                            width: line.titleWidth - 60
                            trackId: row.trackId
                        }
                    }
                    Item {
                        width: line.resultWidth
                        height: parent.height

                        QualityTag {
                            objectName: "quality-line-tag"
                            anchors.verticalCenter: parent.verticalCenter
                            label: row.detail.tag ?? ""
                        }
                    }
                    Text {
                        objectName: "quality-line-cutoff"
                        width: 110
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.detail.cutoff ?? ""
                        font: Theme.listText.bodySmall.font
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "quality-line-codec"
                        width: 90
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.detail.codec ?? ""
                        font: Theme.listText.bodySmall.font
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
