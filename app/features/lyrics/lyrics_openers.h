#pragma once

// How views open the lyrics screen and the lyrics options sheet.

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

// The lyrics options sheet, declared by the sheet's own library; context is the view
// that asked.
struct LyricsOptionsSheetOpener {
    std::function<void(QObject* context)> open;
};

// Opens the lyrics options sheet through the container's LyricsOptionsSheetOpener;
// false (nothing opens) while none is declared.
bool showLyricsOptionsSheet(ServiceContainer& services, QObject* context);

// The lyrics screen over everything; onClosed runs once it has gone (at once when no
// layer shows screens, and then the answer is nullptr).
ui::ScreenEntry* showLyricsScreen(ui::ScreenHost& screens, std::function<void()> onClosed = {});

}  // namespace lumora::lyrics
