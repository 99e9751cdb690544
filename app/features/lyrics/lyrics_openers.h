#pragma once

// How views open the lyrics screen. The options sheet opens through
// ui::LyricsOptionsSheetOpener (showLyricsOptionsSheet in lyrics_options_model.h).

#include <QObject>

#include <functional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {
class ScreenEntry;
class ScreenHost;
}  // namespace lumora::ui

namespace lumora::lyrics {

// The lyrics screen over everything; onClosed runs once it has gone (at once when no
// layer shows screens, and then the answer is nullptr).
ui::ScreenEntry* showLyricsScreen(ui::ScreenHost& screens, std::function<void()> onClosed = {});

}  // namespace lumora::lyrics
