pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora

// Shows the full-window screens the screen host (`Screens`) opens, the last on top. Each
// screen takes every press, wheel turn and key that it leaves over: the Back key, Escape,
// Alt+Left and the mouse's back button close the top screen, and nothing reaches the shell
// below. A screen fades in, then reports itself fully open, which lets an opaque one hide
// what it covers. A screen with `ownTransitions: true` plays its own way in and out
// instead: it reports opened() itself, follows its entry's closing, and emits
// transitionEnded() once it has gone.
FocusScope {
    id: layer
    objectName: "screen-layer"

    // Where the keyboard focus goes back to once the last screen has gone: the control
    // that opened the first screen, else what had the focus before it; and whether the
    // focus had come from the keyboard, so that its ring shows again.
    property Item focusBefore: null
    property bool focusBeforeVisual: false

    function showScreen(entry: ScreenEntry) {
        const view = Qt.createComponent(entry.source)
        if (view.status !== Component.Ready) {
            console.warn("Screen unavailable:", entry.component, view.errorString())
            entry.close()
            entry.gone()
            return
        }
        if (layer.focusBefore === null && Window.window) {
            const focused = Window.window.activeFocusItem
            layer.focusBefore = entry.opener ?? focused
            layer.focusBeforeVisual = focused !== null && focused === layer.focusBefore
                                      && (focused as T.Control)?.visualFocus === true
        }
        holderView.createObject(layer, { entry: entry, view: view })
    }

    function restoreFocus() {
        if (Screens.depth > 0)
            return
        const before = layer.focusBefore
        layer.focusBefore = null
        if (before)
            before.forceActiveFocus(layer.focusBeforeVisual ? Qt.TabFocusReason
                                                            : Qt.OtherFocusReason)
    }

    Connections {
        target: Screens
        function onScreenRequested(entry: ScreenEntry) { layer.showScreen(entry) }
        function onDepthChanged() { layer.restoreFocus() }
    }

    Component {
        id: holderView

        FocusScope {
            id: holder

            required property ScreenEntry entry
            required property Component view
            // The screen plays its own way in and out.
            property bool ownTransitions: false

            objectName: "screen-" + (holder.entry?.component ?? "")
            anchors.fill: parent
            // Covered by an opaque screen that stands fully open: not drawn at all.
            visible: !(holder.entry?.covered ?? false)
            opacity: 0

            Keys.onPressed: (event) => {
                if (Screens.isBackKey(event.key, event.modifiers)) {
                    event.accepted = Screens.closeTop()
                }
            }

            // Takes what the screen's own controls leave, so the shell sees none of it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onPressed: (mouse) => {
                    if (mouse.button === Qt.BackButton)
                        Screens.closeTop()
                }
                onWheel: (wheel) => { wheel.accepted = true }
            }

            Item {
                id: content
                anchors.fill: parent
            }

            NumberAnimation {
                id: enter
                target: holder
                property: "opacity"
                to: 1
                duration: Theme.crossFadeDuration
                easing.type: Easing.OutCubic
                onFinished: holder.entry.opened()
            }

            NumberAnimation {
                id: leave
                target: holder
                property: "opacity"
                to: 0
                duration: Theme.crossFadeDuration
                easing.type: Easing.InCubic
                onFinished: holder.finish()
            }

            // The view goes before its entry, so nothing of it reads a gone entry; hidden
            // at once, it takes no press while its deletion waits for the event loop.
            function finish() {
                holder.visible = false
                holder.destroy()
                holder.entry.gone()
            }

            Connections {
                target: holder.entry
                // Back on top once the screen above has gone: the keys come here again.
                function onTopChanged() {
                    if (holder.entry.top)
                        holder.forceActiveFocus()
                }
                function onClosingChanged() {
                    if (holder.ownTransitions)
                        return
                    enter.stop()
                    if (Theme.crossFadeDuration > 0)
                        leave.start()
                    else
                        holder.finish()
                }
            }

            Component.onCompleted: {
                const properties = Object.assign({ screen: holder.entry }, holder.entry.properties)
                const shown = holder.view.createObject(content, properties)
                if (!shown) {
                    holder.entry.close()
                    return
                }
                // Every screen takes the whole window.
                shown.anchors.fill = content
                holder.forceActiveFocus()
                if (shown.ownTransitions === true) {
                    holder.ownTransitions = true
                    holder.opacity = 1
                    shown.transitionEnded.connect(holder.finish)
                    return
                }
                if (Theme.crossFadeDuration > 0) {
                    enter.start()
                } else {
                    holder.opacity = 1
                    holder.entry.opened()
                }
            }
        }
    }
}
