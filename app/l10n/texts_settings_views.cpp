#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The settings screens' own texts (the registry's rows and pages are in texts_settings).
// clang-format off
constexpr TextEntry kSettingsViewTexts[] = {
    {"settingsView.back", "Back", "Quay lại"},
    {"settingsView.search.clear", "Clear search", "Xoá tìm kiếm"},
    {"settingsView.search.empty", "No matching settings", "Không có cài đặt phù hợp"},
    {"settingsView.search.hint", "Search settings", "Tìm cài đặt"},
    {"settingsView.title", "Settings", "Cài đặt"},
};
// clang-format on

}  // namespace

TextArea settingsViews() noexcept {
    return {"settingsViews", kSettingsViewTexts, {}};
}

}  // namespace lumora::l10n::areas
