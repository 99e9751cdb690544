import QtQuick
import Lumora

// The full player as a screen of its own: the page slides up from the bottom edge over a
// backdrop that dims only while the page is dragged or leaves after a drag, and slides
// back down when closed (close button, Back key, mouse back button, a navigation, a
// downward pull). It covers the shell only while it stands fully open.
Item {
    id: routeView
    objectName: "full-player-route"

    required property ScreenEntry screen
    // The screen layer leaves the way in and out to this view.
    readonly property bool ownTransitions: true
    readonly property alias route: route

    signal transitionEnded()

    FullPlayerRouteModel {
        id: route
        current: routeView.screen ? routeView.screen.top : false
        reducedMotion: Theme.reducedMotion
        onShown: {
            if (routeView.screen)
                routeView.screen.opened()
        }
        onStandingChanged: {
            if (!route.standing && routeView.screen)
                routeView.screen.unsettled()
        }
        onPopRequested: routeView.close()
        onDismissed: routeView.transitionEnded()
    }

    function close() {
        if (routeView.screen)
            routeView.screen.close()
    }

    Connections {
        target: routeView.screen
        function onClosingChanged() {
            if (routeView.screen.closing)
                route.close()
        }
    }

    Rectangle {
        objectName: "full-player-backdrop"
        anchors.fill: parent
        color: Theme.barrier
        opacity: route.backdrop
        visible: opacity > 0
    }

    FullPlayer {
        id: page
        width: routeView.width
        height: routeView.height
        y: (1 - route.position) * routeView.height
        route: route
        onCloseRequested: routeView.close()
    }

    Component.onCompleted: route.open()
}
