import QtQuick
import Lumora

// The track information sheet: the facts of one track, scrolling when they do not fit;
// its notices ("Path copied") replace the one on screen.
BottomSheet {
    id: sheet

    required property string trackId

    objectName: "track-info-sheet"

    TrackInfoContent {
        width: sheet.sheetWidth
        trackId: sheet.trackId
        onNotice: (text) => Notices.show(text)
    }
}
