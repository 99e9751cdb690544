import QtQuick
import Lumora

// A track row's playing bars (14 px, four bars), made only while `active`: a list makes a
// row for every track that scrolls into view, and one of them at most is current.
// Qt 6.4 makes no bound component through a Loader, so this file is not bound.
Loader {
    id: bars

    property bool playing: false

    width: Theme.rowPlayingBarsSize
    height: Theme.rowPlayingBarsSize
    active: false
    visible: active
    sourceComponent: Component {
        NowPlayingIndicator {
            size: Theme.rowPlayingBarsSize
            barCount: 4
            // qmllint disable unqualified
            playing: bars.playing
            // qmllint enable unqualified
        }
    }
}
