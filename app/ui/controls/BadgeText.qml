import QtQuick
import Lumora

// The one line of a badge (an outlined label): padded above and below by as much as its
// marks reach past the font's ascent and descent, so that a badge sized to it keeps its
// outline clear of the marks over Vietnamese capitals.
Text {
    topPadding: ControlRules.inkAbove(font, text)
    bottomPadding: ControlRules.inkBelow(font, text)
    elide: Text.ElideRight
    maximumLineCount: 1
}
