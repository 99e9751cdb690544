import QtQuick
import Lumora

// Opens the track menu for what it wraps: a secondary click at the pointer (with the
// origin, when given), and, where longPress is on, a long press at the press point
// (without it). Pointer events still reach what lies beneath.
Item {
    id: region

    property string trackId
    property bool longPress: false
    // With a playlist id, the row's place in the playlist; -1 for none.
    property string playlistId
    property int playlistIndex: -1
    // "list", "playlist", "album" or "nowPlaying"; empty: the menu's default.
    property string origin
    default property alias content: holder.data

    function open(scenePosition: point, withOrigin: bool) {
        Sheets.showTrackMenu(region, region.trackId, {
            position: scenePosition,
            origin: withOrigin ? region.origin : "",
            playlistId: region.playlistId,
            playlistIndex: region.playlistId !== "" ? region.playlistIndex : -1
        })
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => region.open(eventPoint.scenePosition, true)
    }

    TapHandler {
        id: press
        enabled: region.longPress
        acceptedButtons: Qt.LeftButton
        onLongPressed: region.open(press.point.scenePosition, false)
    }
}
