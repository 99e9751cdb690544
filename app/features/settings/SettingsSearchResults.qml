pragma ComponentBehavior: Bound

import QtQuick
import Lumora

// The settings that match a search: a row per result (its page's icon, its title, the
// page's title) opening the page, or one line when nothing matches.
Column {
    id: results

    required property SettingsSearchModel model

    width: parent ? parent.width : implicitWidth

    Text {
        objectName: "settings-search-empty"
        x: Theme.spacingL
        width: results.width - 2 * Theme.spacingL
        topPadding: Theme.spacingL
        bottomPadding: Theme.spacingL
        visible: results.model.count === 0
        text: qsTrId("settingsView.search.empty")
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }

    Repeater {
        model: results.model

        EntityRow {
            required property int index
            required property string settingId
            required property string label
            required property string pageTitle
            required property string pageIcon

            objectName: "settings-result-" + settingId
            width: results.width
            title: label
            iconName: pageIcon
            subtitle: pageTitle
            tappable: true
            accessibleLabel: label
            trailing: EntityRowChevron {
            }
            onTapped: results.model.open(index)
        }
    }
}
