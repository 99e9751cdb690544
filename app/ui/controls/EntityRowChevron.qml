import QtQuick
import Lumora

// The trailing chevron of a row that leads to another page: 22 px, pointing to the end
// side, in the secondary text colour.
MaterialIcon {
    name: "chevron_right"
    size: Theme.iconSizeM
    color: Theme.textSecondary
    rotation: LayoutMirroring.enabled ? 180 : 0
}
