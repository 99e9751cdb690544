pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The shared controls with demonstration values that only the page's own controls
// change, and the library's first tracks and albums where a control shows them.
// English only; the controls keep their own translated texts.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    // Its back button closes the page, as on a settings page outside the wide shell.
    header: SettingsHeader {
        objectName: "gallery-title"
        title: "Component gallery"
    }

    ComponentsGalleryModel {
        id: gallery
    }

    TrackListModel {
        id: galleryTracks
        trackIds: gallery.trackIds
    }

    component Heading: Text {
        x: Theme.spacingL
        width: parent.width - 2 * Theme.spacingL
        topPadding: Theme.spacingXl
        bottomPadding: Theme.spacingM
        wrapMode: Text.Wrap
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Flickable {
        objectName: "gallery-list"
        anchors.fill: parent
        contentHeight: sections.height
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: sections
            width: parent.width

            Heading {
                text: "Artwork"
            }
            Flow {
                objectName: "gallery-artwork"
                x: Theme.spacingL
                width: parent.width - 2 * Theme.spacingL
                spacing: Theme.spacingM

                Repeater {
                    model: 8

                    Artwork {
                        required property int index
                        width: 72
                        height: 72
                        radius: Theme.radiusMedium
                        seed: "seed-" + index
                    }
                }
                Artwork {
                    width: 72
                    height: 72
                    circle: true
                    seed: "artist"
                }
            }

            Heading {
                text: "Buttons, badges, indicator"
            }
            Flow {
                x: Theme.spacingL
                width: parent.width - 2 * Theme.spacingL
                spacing: Theme.spacingL

                PlayButton {
                    objectName: "gallery-play"
                    diameter: 56
                    playing: gallery.playing
                    onClicked: gallery.togglePlaying()
                }
                Repeater {
                    model: [
                        Format.audioFormat("flac", 44100, 16, -1, -1),
                        Format.audioFormat("flac", 96000, 24, -1, -1),
                        Format.audioFormat("mp3", 44100, -1, -1, 320),
                        Format.audioFormat("dsd", 2822400, -1, 64, -1)
                    ]

                    Item {
                        id: badgeCell
                        required property audioFormat modelData
                        width: badge.width
                        height: 56

                        FormatBadge {
                            id: badge
                            anchors.verticalCenter: parent.verticalCenter
                            format: badgeCell.modelData
                        }
                    }
                }
                Item {
                    width: 24
                    height: 56

                    NowPlayingIndicator {
                        objectName: "gallery-indicator-moving"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 24
                        barCount: 4
                        playing: gallery.playing
                    }
                }
                Item {
                    width: 24
                    height: 56

                    NowPlayingIndicator {
                        objectName: "gallery-indicator-still"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 24
                        barCount: 4
                        playing: false
                    }
                }
            }

            Heading {
                text: "Marquee (hover)"
            }
            MarqueeText {
                x: Theme.spacingL
                width: 160
                text: "A very long title that does not fit"
                font: Theme.text.bodyMedium.font
            }

            Heading {
                text: "Seek bar and volume"
            }
            SeekBar {
                objectName: "gallery-seek-bar"
                x: Theme.spacingL
                width: parent.width - 2 * Theme.spacingL
                position: gallery.position
                duration: gallery.duration
                seekable: true
                onSeek: (position) => gallery.position = position
            }
            VolumeControl {
                objectName: "gallery-volume"
                x: Theme.spacingL
                volume: gallery.volume
                muted: gallery.muted
                sliderWidth: 100
                onChangeVolume: (volume) => gallery.changeVolume(volume)
                onToggleMute: gallery.toggleMuted()
            }

            Heading {
                visible: gallery.hasTracks
                text: "Name detail block"
            }
            NameDetailBlock {
                objectName: "gallery-name-detail"
                x: Theme.spacingL
                width: parent.width - 2 * Theme.spacingL
                visible: gallery.hasTracks
                trackId: gallery.firstTrackId
                title: gallery.firstTrackTitle
                maximumLineCount: 2
            }

            Heading {
                text: "Shelf and media cards"
            }
            Shelf {
                objectName: "gallery-shelf"
                width: parent.width
                visible: gallery.hasAlbums
                title: "Albums"
                hasShowAll: true
                cardSize: Theme.cardSizeSmall
                model: gallery.albums
                // The roles stand on a slot of their own: a card's own artworkSeed and
                // artworkPath would be hidden by required properties of those names.
                delegate: Item {
                    id: slot

                    required property string albumId
                    required property string title
                    required property string yearText
                    required property string artworkSeed
                    required property string artworkPath

                    width: card.width
                    height: card.height

                    MediaCard {
                        id: card
                        objectName: "gallery-card-" + slot.albumId
                        size: Theme.cardSizeSmall
                        artworkSeed: slot.artworkSeed
                        artworkPath: slot.artworkPath
                        accessibleLabel: slot.title
                        titleContent: EntityNameText {
                            width: card.size
                            entityType: "album"
                            entityId: slot.albumId
                            originalName: slot.title
                            nameStyle: Theme.text.titleSmall
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        subtitleContent: Text {
                            width: card.size
                            text: slot.yearText
                            font: Theme.text.bodySmall.font
                            color: Theme.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                }
            }

            Heading {
                text: "Settings rows"
            }
            SettingsSectionTitle {
                width: parent.width
                text: "Section title"
            }
            SettingsSwitchRow {
                objectName: "gallery-switch"
                width: parent.width
                title: "Switch row"
                description: "Title, description and a switch"
                checked: gallery.switchOn
                onSwitched: (checked) => gallery.switchOn = checked
            }
            SettingsChoiceChips {
                objectName: "gallery-chips"
                width: parent.width
                title: "Chips (3 options or fewer)"
                currentValue: gallery.chip
                options: [
                    { value: "a", label: "One" },
                    { value: "b", label: "Two" },
                    { value: "c", label: "Three" }
                ]
                onPicked: (value) => gallery.chip = value
            }
            SettingsSliderRow {
                objectName: "gallery-slider"
                width: parent.width
                title: "Slider row"
                valueText: Format.percent(gallery.slider)
                value: gallery.slider
                divisions: 0
                onMoved: (value) => gallery.slider = value
            }
            SettingsNavRow {
                width: parent.width
                title: "Navigation row"
                value: "Value"
                description: "Opens a sheet or a page"
            }

            Heading {
                text: "Track list"
            }
            TrackListSliver {
                objectName: "gallery-tracks"
                width: parent.width
                height: contentHeight
                interactive: false
                tracks: galleryTracks
            }

            Item {
                width: 1
                height: Theme.spacingXxl
            }
        }

        ScrollBar.vertical: ScrollBar {
        }
    }
}
