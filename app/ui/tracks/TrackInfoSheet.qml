import QtQuick
import Lumora

// The track information sheet: the facts of one track, scrolling when they do not fit,
// and its lossless check; its notices ("Path copied") replace the one on screen.
BottomSheet {
    id: sheet

    required property string trackId
    // Run before the check's row opens the spectrum page (a full player closes); the
    // sheet lets it go with itself.
    property SheetAction navigateAction: null

    objectName: "track-info-sheet"

    Component.onDestruction: if (navigateAction) navigateAction.release()

    TrackInfoContent {
        width: sheet.sheetWidth
        trackId: sheet.trackId
        onNotice: (text) => Notices.show(text)

        LosslessCheckSection {
            width: parent.width
            trackId: sheet.trackId
            navigate: sheet.navigateAction ? () => sheet.navigateAction.run() : null
            onCloseRequested: sheet.close()
        }
    }
}
