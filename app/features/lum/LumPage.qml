import QtQuick
import QtQuick.Controls
import Lumora

// The fourth tab's menu: settings, the library settings (with a scanner), the listening
// statistics with this week's time, the quality check and about. At most 640 px centred
// in a mobile window, else at most 720 px from the start.
Page {
    id: page

    required property pageRoute route

    readonly property bool mobile: Theme.screenSizeFor(Window.width) === Theme.Mobile

    objectName: "page-" + route.pageId
    background: null

    LumPageModel {
        id: lum
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows
            objectName: "lum-rows"
            width: Math.min(page.width, page.mobile ? 640 : 720)
            x: page.mobile ? (page.width - width) / 2 : 0

            RootPageHeader {
                width: parent.width
                title: qsTrId("lum.title")
            }
            EntityRow {
                objectName: "lum-settings"
                width: parent.width
                iconName: "settings"
                title: qsTrId("lum.settings")
                subtitle: lum.settingsSubtitle
                tappable: true
                trailing: EntityRowChevron {}
                onTapped: AppRouter.push("/settings")
            }
            SettingsCategoryRow {
                objectName: "settings-library"
                visible: lum.libraryRowShown
                width: parent.width
                pageName: "library"
                iconName: lum.libraryIcon
                title: lum.libraryTitle
                summary: lum.librarySummary
                opensPage: false
                onPicked: TypedNavigation.openSettingsPage("library")
            }
            EntityRow {
                objectName: "lum-stats"
                width: parent.width
                iconName: "bar_chart"
                title: qsTrId("stats.title")
                subtitle: lum.statsSubtitle
                tappable: true
                trailing: EntityRowChevron {}
                onTapped: lum.openStats()
            }
            EntityRow {
                objectName: "lum-quality"
                width: parent.width
                iconName: "fact_check"
                title: qsTrId("lum.quality")
                subtitle: qsTrId("lum.quality.subtitle")
                tappable: true
                trailing: EntityRowChevron {}
                onTapped: lum.openQualityCheck()
            }
            SettingsCategoryRow {
                objectName: "settings-about"
                width: parent.width
                pageName: "about"
                iconName: lum.aboutIcon
                title: lum.aboutTitle
                summary: lum.aboutSummary
                opensPage: false
                onPicked: TypedNavigation.openSettingsPage("about")
            }
        }
    }
}
