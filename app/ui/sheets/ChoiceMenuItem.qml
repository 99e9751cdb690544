import QtQuick
import Lumora

// A menu row of a one-of choice (a sort order), checked while it is the current choice
// (`current`).
AppMenuItem {
    choice: true
}
