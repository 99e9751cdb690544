#pragma once

#include <QIcon>
#include <QImage>

namespace lumora::host {

// The program's icon: the logo's record disc (grooves, a glint, a label with a
// crescent) in the brand's colours, painted at size x size pixels.
QImage paintAppIcon(int size);

// The icon at the sizes desktops ask for.
QIcon appIcon();

}  // namespace lumora::host
