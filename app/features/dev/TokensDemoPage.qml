pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The design tokens in a light and a dark preview of the chosen palette, side by side
// on wide windows. English only.
Page {
    id: page

    required property pageRoute route

    objectName: "page-" + route.pageId

    background: Rectangle {
        color: Theme.background
    }

    // Its back button closes the page, as on a settings page outside the wide shell.
    header: SettingsHeader {
        title: "Design tokens (dev)"
    }

    TokensDemoModel {
        id: tokens
    }

    Flickable {
        objectName: "tokens-scroll"
        anchors.fill: parent
        contentHeight: previews.height
        clip: true

        Grid {
            id: previews

            readonly property bool sideBySide: tokens.sideBySide(width)

            objectName: "tokens-previews"
            width: parent.width
            columns: sideBySide ? 2 : 1

            ThemePreview {
                width: previews.sideBySide ? previews.width / 2 : previews.width
                theme: tokens.light
                spacingSteps: tokens.spacingSteps
                radiusSteps: tokens.radiusSteps
            }
            ThemePreview {
                width: previews.sideBySide ? previews.width / 2 : previews.width
                theme: tokens.dark
                spacingSteps: tokens.spacingSteps
                radiusSteps: tokens.radiusSteps
            }
        }

        ScrollBar.vertical: ScrollBar {
        }
    }
}
