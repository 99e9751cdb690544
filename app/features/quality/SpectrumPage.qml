import QtQuick
import QtQuick.Controls
import Lumora

// One track's spectrum: a fresh analysis with its spectrogram each time the page opens,
// the average spectrum and the verdict with its figures. Desktop windows put the verdict
// in a 300 px column beside the pictures; narrower ones stack everything.
Item {
    id: page

    required property pageRoute route
    readonly property var params: route.params

    objectName: "page-spectrum"

    SpectrumPageModel {
        id: spectrum
        trackId: page.params.id ?? ""
        windowWidth: page.Window.width
    }

    Column {
        id: frame
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width, spectrum.maxWidth)
        height: page.height

        SettingsHeader {
            id: header
            width: frame.width
            title: qsTrId("quality.spectrum.title")
        }

        Flickable {
            id: scroller
            objectName: "spectrum-scroller"
            width: frame.width
            height: frame.height - header.height
            contentWidth: width
            contentHeight: content.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Text {
                objectName: "spectrum-gone"
                visible: spectrum.trackGone
                x: 16
                y: 16
                width: scroller.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("quality.page.gone")
                font: Theme.text.bodyMedium.font
                color: Theme.textPrimary
            }

            SpectrumContent {
                id: content
                visible: !spectrum.trackGone
                width: scroller.width
                model: spectrum
            }
        }
    }
}
