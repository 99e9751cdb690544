pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora

// The quality page: header and menu, the scope row, then in one scrolling column the
// progress card, the summary tiles, the suspicious list's title, its filter chips, on
// wide windows the table header, and the rows.
Page {
    id: page

    required property pageRoute route

    readonly property QualityPageModel quality: QualityPageModel {
        query: page.route.query
    }
    // By the window's width, as every screen class.
    readonly property bool desktop: Window.width >= 1024

    objectName: "page-" + route.pageId
    background: null

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width, page.desktop ? 1200 : 640)
        height: page.height

        SettingsHeader {
            id: header
            width: content.width
            title: qsTrId("quality.page.title")

            QualityMenu {
                quality: page.quality
            }
        }
        QualityScopeRow {
            id: scopeRow
            width: content.width
            quality: page.quality
        }
        Flickable {
            id: scroller
            objectName: "quality-scroll"
            width: content.width
            height: content.height - header.height - scopeRow.height
            clip: true
            // Always scrollable, even when the content is shorter than the page: a drag
            // pulls it and it springs back.
            contentHeight: Math.max(height + 1, body.height)
            boundsBehavior: Flickable.DragOverBounds
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: body
                width: scroller.width
                spacing: Theme.spacingM
                topPadding: Theme.spacingS
                bottomPadding: 24

                QualityProgressCard {
                    x: Theme.spacingL
                    width: body.width - 2 * Theme.spacingL
                    quality: page.quality
                }
                QualitySummaryGrid {
                    x: Theme.spacingL
                    width: body.width - 2 * Theme.spacingL
                    quality: page.quality
                    desktop: page.desktop
                }
                Text {
                    objectName: "quality-list-title"
                    x: Theme.spacingL
                    width: body.width - 2 * Theme.spacingL
                    text: qsTrId("quality.list.title").arg(page.quality.suspiciousCount)
                    font: Theme.text.titleLarge.font
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                QualityFilterChips {
                    width: body.width
                    quality: page.quality
                }
                QualityTableHeader {
                    visible: page.desktop
                    width: body.width
                }
                Text {
                    objectName: "quality-list-empty"
                    visible: page.quality.listEmpty
                    x: Theme.spacingL
                    width: body.width - 2 * Theme.spacingL
                    text: qsTrId("quality.list.empty")
                    font: Theme.text.bodySmall.font
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
                Column {
                    objectName: "quality-rows"
                    width: body.width

                    Repeater {
                        model: page.quality.rows

                        QualitySuspectRow {
                            width: body.width
                            quality: page.quality
                            desktop: page.desktop
                        }
                    }
                }
            }
        }
    }
}
