import QtQuick
import Lumora

// The logo of a root page's header: a 46 px logo centred in a 48 px box.
Item {
    implicitWidth: Theme.touchTargetSize
    implicitHeight: Theme.touchTargetSize

    AppLogo {
        anchors.centerIn: parent
        size: Theme.logoSize
    }
}
