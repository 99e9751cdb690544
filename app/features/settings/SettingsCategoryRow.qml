import QtQuick
import Lumora

// A settings page's entry in a list: its icon, title and summary, a chevron; the key is
// the page's element key. A tap opens the page, or, with opensPage off, only reports
// picked() for the caller's own action. Assistive technology reads it as one button named
// by its title and summary.
EntityRow {
    id: row

    property string pageName
    property string summary
    property bool opensPage: true

    signal picked()

    subtitle: summary
    tappable: true

    trailing: EntityRowChevron {
    }

    SettingsFrameModel {
        id: navigation
    }

    onTapped: {
        if (row.opensPage)
            navigation.openPage(row.pageName)
        row.picked()
    }
}
