import QtQuick
import Lumora

// The last block of the track information sheet: the track's stored lossless verdict,
// the analysis of a track without one, its progress, and the way to the spectrum page.
// Lossy and out-of-scope tracks show nothing.
Column {
    id: section

    property string trackId
    // Run after the sheet closes and before the spectrum page opens; may be null.
    property var navigate: null

    signal closeRequested()

    readonly property LosslessSectionModel model: LosslessSectionModel {
        trackId: section.trackId
        navigate: section.navigate
        onCloseRequested: section.closeRequested()
    }
    readonly property string view: model.view

    objectName: "lossless-check-section"
    visible: view !== "none"
    height: visible ? implicitHeight : 0
    topPadding: 12
    spacing: 8

    Text {
        width: section.width
        text: qsTrId("quality.section.title")
        font: Theme.text.titleLarge.font
        color: Theme.text.titleLarge.color
    }

    // The notes: a format not supported yet, or no analysis library here.
    Text {
        objectName: "qc-note"
        visible: section.view === "unsupported" || section.view === "unavailable"
        width: section.width
        wrapMode: Text.Wrap
        text: section.view === "unsupported" ? qsTrId("quality.section.unsupported")
                                             : qsTrId("quality.section.unavailable")
        font: Theme.text.bodySmall.font
        color: Theme.text.bodySmall.color
    }

    LosslessCheckUnchecked {
        visible: section.view === "unchecked" || section.view === "failed"
        width: section.width
        failed: section.view === "failed"
        onAnalyse: section.model.analyse()
    }

    LosslessCheckRunning {
        visible: section.view === "running"
        width: section.width
        indeterminate: section.model.indeterminate
        progress: section.model.progress
        percent: section.model.percent
    }

    LosslessCheckResult {
        visible: section.view === "result"
        width: section.width
        spectrum: section.model.data
        onOpenSpectrum: section.model.openSpectrum()
    }
}
