import QtQuick
import Lumora

// The application logo, a square of `size`.
AppLogoPainter {
    property real size: Theme.logoSize

    width: size
    height: size
    discColor: ControlStyles.logoDisc
    labelColor: ControlStyles.logoLabel
    innerColor: ControlStyles.logoInner
    outlineColor: ControlStyles.logoOutline

    Accessible.role: Accessible.Graphic
}
