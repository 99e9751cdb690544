import QtQuick
import Lumora

// Around a folder row: a right click or a long press opens the folder menu at the
// pointer; everything else reaches the row, and a long press is never its tap as well.
//   FolderContextMenuRegion { path: …; EntityRow { anchors.fill: parent; … } }
MenuGestureArea {
    id: region

    required property string path

    onMenuRequested: (scenePosition) => FolderFlows.showFolderMenu(region, region.path,
                                                                    scenePosition, true)
}
