import QtQuick
import Lumora

// The meter face of the player's stage: the meter view over the driver's animator, which
// moves once a displayed frame while the driver wants frames and the face can be seen.
Item {
    id: driver

    // The stage whose timeline and style the meters show.
    property PlayerStageModel stage
    // The current track's cover, for the meter view's smaller artwork.
    property string seed
    property string path

    readonly property alias model: driverModel

    implicitHeight: width

    MeterDriverModel {
        id: driverModel
        stage: driver.stage
        tickerEnabled: driver.visible
    }

    FrameAnimation {
        running: driverModel.shouldRun && driver.visible
        onTriggered: driverModel.tick()
    }

    PlayerMeterView {
        anchors.fill: parent
        style: driver.stage ? driver.stage.style : 0
        animator: driverModel.animator
        seed: driver.seed
        path: driver.path
    }
}
