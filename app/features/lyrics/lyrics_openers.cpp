/*
 * Asks the screen host for the screen named LyricsScreen, moving the close callback in and passing
 * the host's answer straight back.
 */
#include "features/lyrics/lyrics_openers.h"

#include "core/service_container.h"
#include "ui/sheets/screen_host.h"

namespace lumora::lyrics {

ui::ScreenEntry* showLyricsScreen(ui::ScreenHost& screens, std::function<void()> onClosed,
                                  QQuickItem* opener) {
    return screens.open(QStringLiteral("LyricsScreen"), true, {}, std::move(onClosed), opener);
}

}  // namespace lumora::lyrics
