/*
 * Registers factories for the lyrics file picker and the keep-awake object; the container calls
 * them later, so nothing is built here.
 */
#include "features/lyrics/lyrics_view_services.h"

#include "core/service_container.h"
#include "data/lyrics/lyrics_file_access.h"
#include "features/lyrics/lyrics_file_picker.h"
#include "l10n/language_controller.h"
#include "ui/sheets/library_dialogs.h"

namespace lumora::lyrics {

void declareLyricsViewServices(ServiceContainer& container, ScreenAwake::Bus awakeBus) {
    container.declare<LyricsFilePicker>(
        [](ServiceContainer& c) -> std::unique_ptr<LyricsFilePicker> {
            return std::make_unique<DialogLyricsFilePicker>(c.get<ui::LibraryDialogs>(), [&c] {
                // Looked up at the time of the call, so a language changed after the picker was
                // made is respected.
                return c.get<l10n::LanguageController>().localizations();
            });
        });
    container.declare<ScreenAwake>([bus = std::move(awakeBus)](ServiceContainer&) {
        return std::make_unique<ScreenAwake>(bus);
    });
}

}  // namespace lumora::lyrics
