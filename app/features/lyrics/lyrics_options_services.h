#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::lyrics {

// Declares the opener of the lyrics options sheet (ui::LyricsOptionsSheetOpener), which
// the lyrics screen calls.
void declareLyricsOptionsServices(ServiceContainer& container);

}  // namespace lumora::lyrics
