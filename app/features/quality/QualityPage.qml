import QtQuick
import QtQuick.Controls
import Lumora

// The quality page: header and menu, the scope row, then in one scrolling list the
// progress card, the summary tiles, the suspicious list's title, its filter chips, on
// wide windows the table header, and the rows, of which only those in view are made.
// Qt 6.4 cannot make a list's header of a bound component, so the page stays unbound, and
// the lint check, which cannot follow an unbound component's ids, is off around the list's
// components alone.
Page {
    id: page

    required property pageRoute route

    readonly property QualityPageModel quality: QualityPageModel {
        query: page.route.query
        // The scope's reads take their share of one processor from the page's first frame:
        // they start once it is drawn, and the counts and the list fill in.
        active: page.drawn
    }
    property bool drawn: false
    // By the window's width, as every screen class.
    readonly property bool desktop: Window.width >= 1024

    objectName: "page-" + route.pageId
    background: null

    Connections {
        target: page.Window.window
        enabled: !page.drawn
        function onFrameSwapped() { page.drawn = true }
    }

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width, page.desktop ? 1200 : 640)
        height: page.height

        SettingsHeader {
            id: pageHeader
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
        ListView {
            id: scroller
            objectName: "quality-scroll"
            // No current row of the view's own, and its (invisible) highlight stays put: it
            // glided after a current row that rows coming in above it moved, a frame at a
            // time, so the window kept drawing for seconds after each scan.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            width: content.width
            height: content.height - pageHeader.height - scopeRow.height
            clip: true
            // Always scrollable, even when the content is shorter than the page: a drag
            // pulls it and it springs back.
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.DragOverBounds
            reuseItems: true
            bottomMargin: 24
            ScrollBar.vertical: ScrollBar {}
            model: page.quality.rows

            // qmllint disable unqualified
            header: Column {
                id: body
                width: scroller.width
                spacing: Theme.spacingM
                topPadding: Theme.spacingS
                bottomPadding: Theme.spacingM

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
            }

            delegate: QualitySuspectRow {
                width: scroller.width
                quality: page.quality
                desktop: page.desktop
            }
            // qmllint enable unqualified
        }
    }
}
