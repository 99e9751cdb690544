#pragma once

#include "features/lyrics/screen_awake.h"

namespace lumora {
class ServiceContainer;
}

namespace lumora::lyrics {

// Declares the lyrics screen's entries: the lyrics file dialog (a LyricsFilePicker, so
// it must come before the lyrics repository is first made) and the screen's keep-awake
// over awakeBus (empty: the session bus).
void declareLyricsViewServices(ServiceContainer& container, ScreenAwake::Bus awakeBus = {});

}  // namespace lumora::lyrics
