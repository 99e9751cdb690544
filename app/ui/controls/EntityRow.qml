import QtQuick
import QtQuick.Layouts
import Lumora

// A list row for an album, artist, playlist, folder or the like, one list row high.
// Leading part (48 px, then 12 px): the artwork when hasArtwork, else a tile with `iconName`,
// else the `leading` item, else nothing. Then the title over the subtitle (plain texts,
// or the items given as titleContent / subtitleContent), then the `trailing` item 8 px
// on. A tappable row reports tapped(); with hasMenu a secondary click or a long press
// reports menuRequested(x, y) at the pointer instead. A tappable row is a Tab stop (the
// shared base): Enter, Space or assistive technology's press report tapped(), with hasMenu
// the Menu key or Shift+F10 menuRequested() at the row's start. For assistive technology
// it is one node named accessibleLabel, else by its title and subtitle.
//
// Slots take items, not components, so they work from files that bind their components
// (pragma ComponentBehavior: Bound).
AppAbstractButton {
    id: row

    property string title
    property string subtitle
    property alias titleContent: titleHolder.data
    property alias subtitleContent: subtitleHolder.data
    property bool hasArtwork: false
    property string artworkSeed
    property string artworkPath
    property bool circle: false
    property string iconName
    property alias leading: leadingHolder.data
    property alias trailing: trailingHolder.data
    property bool tappable: false
    property string accessibleLabel

    signal tapped()
    signal menuRequested(real x, real y)

    implicitWidth: Theme.rowImplicitWidth
    implicitHeight: Theme.listRowExtent
    padding: 0
    tabStop: tappable
    pressClicks: false
    focusRingRadius: Theme.radiusSmall
    accessibleName: accessibleLabel !== "" ? accessibleLabel : ControlRules.spokenName([title, subtitle])


    onActivated: if (row.tappable) row.tapped()
    onMenuKeyPressed: if (row.tappable) row.menuRequested(Theme.spacingL, row.height)

    Rectangle {
        anchors.fill: parent
        visible: row.tappable && (hover.hovered || tap.pressed)
        color: tap.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
    }

    HoverHandler {
        id: hover
        enabled: row.tappable
        cursorShape: Qt.PointingHandCursor
    }

    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: row.tappable
        acceptedButtons: row.hasMenu ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                row.menuRequested(mouse.x, mouse.y)
            else
                row.tapped()
        }
        // A long press that opens the menu is not also a tap.
        onPressAndHold: mouse => {
            mouse.accepted = row.hasMenu
            if (row.hasMenu)
                row.menuRequested(mouse.x, mouse.y)
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        spacing: 0

        Item {
            objectName: "entity-row-leading"
            visible: row.hasArtwork || row.iconName !== "" || leadingHolder.children.length > 0
            Layout.preferredWidth: Theme.leadingSize
            Layout.preferredHeight: Theme.leadingSize
            Layout.rightMargin: Theme.spacingM

            Artwork {
                anchors.fill: parent
                visible: row.hasArtwork
                seed: row.artworkSeed
                path: row.artworkPath
                radius: Theme.radiusSmall
                circle: row.circle
            }

            Rectangle {
                anchors.fill: parent
                visible: !row.hasArtwork && row.iconName !== ""
                radius: Theme.radiusSmall
                color: Theme.surfaceHigh

                MaterialIcon {
                    anchors.centerIn: parent
                    name: row.iconName
                    color: Theme.primary
                }
            }

            Item {
                id: leadingHolder
                anchors.fill: parent
                visible: !row.hasArtwork && row.iconName === ""
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Item {
                id: titleHolder
                width: parent.width
                height: childrenRect.height
                visible: children.length > 0
            }
            Text {
                width: parent.width
                visible: titleHolder.children.length === 0
                text: row.title
                font: Theme.listText.titleMedium.font
                color: Theme.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Item {
                id: subtitleHolder
                width: parent.width
                height: childrenRect.height
                visible: children.length > 0
            }
            Text {
                width: parent.width
                visible: subtitleHolder.children.length === 0 && row.subtitle !== ""
                text: row.subtitle
                font: Theme.listText.bodySmall.font
                color: Theme.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }

        Item {
            id: trailingHolder
            objectName: "entity-row-trailing"
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            Layout.leftMargin: Theme.spacingS
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
