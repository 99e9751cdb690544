pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The developer page of the shared controls: each control in its usual states, live
// against local sample values, to look at them side by side in both themes.
Page {
    id: page

    required property pageRoute route

    property real samplePosition: 83000
    property real sampleVolume: 0.5
    property bool sampleMuted: false
    property bool sampleSpin: true
    property real sampleLyricsSize: 1.2
    property string sampleStyle: "vinyl"

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    header: RootPageHeader {
        title: qsTrId("gallery.title")

        Text {
            objectName: "page-location"
            text: page.route.location
            font: Theme.text.bodySmall.font
            color: Theme.textSecondary
        }
    }

    component Section: Column {
        property alias title: heading.text
        default property alias content: body.data

        width: 400
        spacing: Theme.spacingS

        SectionTitle {
            id: heading
            width: parent.width
        }
        Column {
            id: body
            width: parent.width
            spacing: Theme.spacingS
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: sections.height + Theme.spacingXl
        clip: true

        Flow {
            id: sections
            x: Theme.spacingS
            width: parent.width - 2 * Theme.spacingS
            spacing: Theme.spacingL

            Section {
                objectName: "gallery-playback"
                title: qsTrId("gallery.playback")

                SeekBar {
                    objectName: "gallery-seek-bar"
                    x: Theme.spacingS
                    width: parent.width - 2 * Theme.spacingS
                    position: page.samplePosition
                    duration: 241000
                    seekable: true
                    onSeek: (position) => page.samplePosition = position
                }
                VolumeControl {
                    objectName: "gallery-volume"
                    x: Theme.spacingS
                    volume: page.sampleVolume
                    muted: page.sampleMuted
                    sliderWidth: 120
                    onChangeVolume: (volume) => {
                        page.sampleVolume = volume
                        page.sampleMuted = false
                    }
                    onToggleMute: page.sampleMuted = !page.sampleMuted
                }
                Row {
                    x: Theme.spacingL
                    spacing: Theme.spacingL

                    PlayButton {
                        anchors.verticalCenter: parent.verticalCenter
                        diameter: Theme.playButtonSize
                        playing: PlayerState.isPlaying
                        onClicked: Player.togglePlay()
                    }
                    PlayButton {
                        anchors.verticalCenter: parent.verticalCenter
                        diameter: Theme.compactPlayButtonSize
                        accent: false
                        playing: true
                    }
                    LikeButton {
                        anchors.verticalCenter: parent.verticalCenter
                        trackId: PlayerState.currentTrackId
                    }
                    NowPlayingIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        playing: true
                        barCount: 3
                    }
                    NowPlayingIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        size: Theme.iconSize
                        playing: false
                        barCount: 4
                    }
                }
            }

            Section {
                objectName: "gallery-small"
                title: qsTrId("gallery.small")

                MarqueeText {
                    x: Theme.spacingL
                    width: 260
                    text: qsTrId("gallery.hover")
                    font: Theme.text.titleMedium.font
                }
                AppChipRow {
                    width: parent.width
                    padding: Theme.spacingL

                    AppChip {
                        label: qsTrId("gallery.chip.square")
                        selected: true
                        deselectable: true
                    }
                    AppChip {
                        label: qsTrId("gallery.chip.vinyl")
                    }
                    AppChip {
                        label: qsTrId("gallery.chip.cd")
                        selectable: false
                    }
                }
                Row {
                    x: Theme.spacingL
                    spacing: Theme.spacingL

                    AppLogo {
                        size: Theme.logoSize
                    }
                    LumIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.textPrimary
                    }
                    LumIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.primary
                        selected: true
                    }
                    EntityRowChevron {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            Section {
                objectName: "gallery-badges"
                title: qsTrId("gallery.badges")

                Repeater {
                    model: [
                        Format.audioFormat("flac", 44100, 16, -1, -1),
                        Format.audioFormat("flac", 96000, 24, -1, -1),
                        Format.audioFormat("mp3", 44100, -1, -1, 320),
                        Format.audioFormat("dsd", 5644800, -1, 128, -1)
                    ]

                    Row {
                        id: badges
                        required property audioFormat modelData

                        x: Theme.spacingL
                        spacing: Theme.spacingS

                        QualityBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            format: badges.modelData
                        }
                        FormatBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            format: badges.modelData
                        }
                    }
                }
            }

            Section {
                objectName: "gallery-settings"
                title: qsTrId("gallery.settings")

                SettingsNavRow {
                    width: parent.width
                    title: qsTrId("gallery.nav")
                    value: qsTrId("gallery.nav.value")
                }
                SettingsSwitchRow {
                    width: parent.width
                    title: qsTrId("gallery.switch")
                    description: qsTrId("gallery.switch.note")
                    checked: page.sampleSpin
                    onToggled: (checked) => page.sampleSpin = checked
                }
                SettingsSliderRow {
                    width: parent.width
                    title: qsTrId("gallery.slider")
                    valueText: Format.percent(page.sampleLyricsSize)
                    value: page.sampleLyricsSize
                    from: 0.8
                    to: 1.6
                    divisions: 8
                    onMoved: (value) => page.sampleLyricsSize = value
                }
                SettingsChoiceChips {
                    width: parent.width
                    title: qsTrId("gallery.chips")
                    currentValue: page.sampleStyle
                    options: [
                        { value: "square", label: qsTrId("gallery.chip.square") },
                        { value: "vinyl", label: qsTrId("gallery.chip.vinyl") },
                        { value: "cd", label: qsTrId("gallery.chip.cd") }
                    ]
                    onPicked: (value) => page.sampleStyle = value
                }
            }

            Section {
                objectName: "gallery-sheets"
                title: qsTrId("gallery.sheets")

                ActionSheetHeader {
                    x: Theme.spacingL
                    width: parent.width - 2 * Theme.spacingL
                    title: "Mùa thu phố cũ"
                    subtitle: "Nhóm Sông Hồng"
                    leading: Artwork {
                        width: Theme.leadingSize
                        height: Theme.leadingSize
                        seed: "al_gallery"
                        radius: Theme.radiusSmall
                    }
                }
                ActionRow {
                    width: parent.width
                    icon: "favorite"
                    label: qsTrId("controls.like.remove")
                    marked: true
                }
                ActionRow {
                    width: parent.width
                    icon: "queue_music"
                    label: qsTrId("gallery.action.queue")
                }
                SectionHeader {
                    x: Theme.spacingL
                    width: parent.width - 2 * Theme.spacingL
                    title: qsTrId("gallery.section")
                    note: qsTrId("gallery.section.note")
                }
            }

            Section {
                objectName: "gallery-cards"
                title: qsTrId("gallery.cards")

                Shelf {
                    width: parent.width
                    title: qsTrId("gallery.cards")
                    hasShowAll: true
                    cardSize: Theme.cardSizeSmall
                    model: ["Mùa thu phố cũ", "夜雨", "Sóng biển", "Hà Nội"]
                    delegate: MediaCard {
                        required property string modelData
                        required property int index

                        size: Theme.cardSizeSmall
                        circle: index === 1
                        playable: true
                        artworkSeed: "al_gallery_" + index
                        title: modelData
                        subtitle: "Nhóm Sông Hồng"
                        accessibleLabel: modelData
                    }
                }
                QuickAccessTile {
                    x: Theme.spacingL
                    width: parent.width - 2 * Theme.spacingL
                    title: "Mùa thu phố cũ"
                    artworkSeed: "al_gallery_0"
                    playable: true
                }
                EntityRow {
                    width: parent.width
                    title: "林小雨"
                    subtitle: qsTrId("gallery.row.subtitle")
                    hasArtwork: true
                    artworkSeed: "ar_gallery"
                    circle: true
                    tappable: true
                    trailing: EntityRowChevron {
                    }
                }
                EntityRow {
                    width: parent.width
                    title: qsTrId("gallery.nav")
                    subtitle: qsTrId("gallery.nav.value")
                    icon: "folder"
                    tappable: true
                }
            }
        }
    }
}
