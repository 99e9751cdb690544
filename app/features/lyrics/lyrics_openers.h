#pragma once

// How views open the lyrics screen. The options sheet opens through
// ui::LyricsOptionsSheetOpener (showLyricsOptionsSheet in lyrics_options_model.h).

#include <QObject>

#include <functional>

class QQuickItem;

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {
class ScreenEntry;
class ScreenHost;
}  // namespace lumora::ui

namespace lumora::lyrics {

// The lyrics screen over everything; onClosed runs once it has gone (at once when no
// layer shows screens, and then the answer is nullptr). The opener, when given, has the
// keyboard focus back once the screen has gone.
ui::ScreenEntry* showLyricsScreen(ui::ScreenHost& screens, std::function<void()> onClosed = {},
                                  QQuickItem* opener = nullptr);

}  // namespace lumora::lyrics
