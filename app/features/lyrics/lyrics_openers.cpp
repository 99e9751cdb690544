#include "features/lyrics/lyrics_openers.h"

#include "core/service_container.h"
#include "ui/sheets/screen_host.h"

namespace lumora::lyrics {

bool showLyricsOptionsSheet(ServiceContainer& services, QObject* context) {
    if (!services.isDeclared<LyricsOptionsSheetOpener>())
        return false;
    const auto& opener = services.get<LyricsOptionsSheetOpener>();
    if (!opener.open)
        return false;
    opener.open(context);
    return true;
}

ui::ScreenEntry* showLyricsScreen(ui::ScreenHost& screens, std::function<void()> onClosed) {
    return screens.open(QStringLiteral("LyricsScreen"), true, {}, std::move(onClosed));
}

}  // namespace lumora::lyrics
