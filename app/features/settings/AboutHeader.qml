import QtQuick
import Lumora

// The about page's header, centred: the logo, the product name, the version line (only
// while the version is known; seven quick taps on it turn developer mode on) and the
// copyright line.
Column {
    id: header

    width: parent ? parent.width : implicitWidth
    topPadding: Theme.spacingXl
    bottomPadding: Theme.spacingXl

    AboutHeaderModel {
        id: about
    }

    AppLogo {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 72
    }
    Item {
        width: 1
        height: Theme.spacingM
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Lumora"
        font: Theme.text.titleLarge.font
        color: Theme.textPrimary
    }
    Item {
        width: 1
        height: Theme.spacingXs
    }
    Text {
        objectName: "about-version"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: about.versionKnown
        text: about.versionLine
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary

        TapHandler {
            onTapped: about.tapVersion()
        }
    }
    Text {
        objectName: "about-copyright"
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        text: about.copyright
        font: Theme.text.bodySmall.font
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
}
