/*
 * Declares the opener whose callback shows the options sheet, ignoring its QObject argument and
 * the sheet's result; it captures the container by reference, so the container must outlive it.
 */
#include "features/lyrics/lyrics_options_services.h"

#include "core/service_container.h"
#include "features/lyrics/lyrics_options_model.h"
#include "ui/sheets/track_actions.h"

#include <memory>

namespace lumora::lyrics {

void declareLyricsOptionsServices(ServiceContainer& container) {
    container.declare<ui::LyricsOptionsSheetOpener>([](ServiceContainer& c) {
        auto opener = std::make_unique<ui::LyricsOptionsSheetOpener>();
        opener->open = [&c](QObject*) { showLyricsOptionsSheet(c); };
        return opener;
    });
}

}  // namespace lumora::lyrics
