import QtQuick
import Lumora
import QtQuick.Controls

// The page stack of one tab branch, kept in step with the router: built from the
// branch's stack once, then changed only as the router says, so pages below the top
// keep their state.
StackView {
    id: stack

    required property int branch
    // Told of the page shown, so that the keyboard's focus follows it.
    property KeyboardFocus keyboardFocus

    objectName: "branch-" + branch
    visible: AppRouter.shellShown && AppRouter.currentBranch === branch

    function tellShown() {
        if (stack.visible && stack.currentItem && stack.keyboardFocus)
            stack.keyboardFocus.pageShown(stack.currentItem)
    }

    onCurrentItemChanged: tellShown()
    onVisibleChanged: tellShown()
    onKeyboardFocusChanged: tellShown()

    function pageUrl(route) {
        return Qt.resolvedUrl(route.component + ".qml")
    }

    function pushRoutes(routes, operation) {
        for (let i = 0; i < routes.length; ++i)
            stack.push(pageUrl(routes[i]), { route: routes[i] }, operation)
    }

    Component.onCompleted: pushRoutes(AppRouter.stack(branch), StackView.Immediate)

    Connections {
        target: AppRouter

        function onBranchStackChanged(branch, keptDepth, pushedRoutes) {
            if (branch !== stack.branch)
                return
            const animate = stack.visible && pushedRoutes.length === 1 && keptDepth === stack.depth
            if (keptDepth === 0)
                stack.clear(StackView.Immediate)
            else if (keptDepth < stack.depth)
                stack.pop(stack.get(keptDepth - 1, StackView.ForceLoad),
                          pushedRoutes.length === 0 ? StackView.PopTransition : StackView.Immediate)
            stack.pushRoutes(pushedRoutes, animate ? StackView.PushTransition : StackView.Immediate)
        }

        function onRouteUpdated(branch, depth, route) {
            if (branch !== stack.branch)
                return
            const page = stack.get(depth, StackView.ForceLoad)
            if (page)
                page.route = route
        }
    }
}
