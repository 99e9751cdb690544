#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The settings screens' own texts (the registry's rows and pages are in texts_settings).
// clang-format off
constexpr TextEntry kSettingsViewTexts[] = {
    {"settingsView.back", "Back", "Quay lại"},
    {"settingsView.library.cancel", "Cancel", "Huỷ"},
    {"settingsView.library.lastScanned", "Last scanned: ", "Quét lần cuối: "},
    {"settingsView.library.more", "More actions", "Thêm tác vụ"},
    {"settingsView.library.notScanned", "Not scanned yet", "Chưa quét lần nào"},
    {"settingsView.library.remove", "Remove", "Xoá"},
    // The removal keeps likes and edited names but takes the folder's songs out of playlists.
    {"settingsView.library.removeBody",
     "Remove %1 from the library? Your files are not deleted; likes and edited names are kept, "
     "but its songs leave your playlists.",
     "Xoá %1 khỏi thư viện? Tệp nhạc không bị xoá; lượt thích và tên đã sửa vẫn được giữ, nhưng "
     "các bài của thư mục sẽ bị gỡ khỏi playlist."},
    {"settingsView.library.removeTitle", "Remove folder", "Xoá thư mục"},
    {"settingsView.search.clear", "Clear search", "Xoá tìm kiếm"},
    {"settingsView.search.empty", "No matching settings", "Không có cài đặt phù hợp"},
    {"settingsView.search.hint", "Search settings", "Tìm cài đặt"},
    {"settingsView.title", "Settings", "Cài đặt"},
};
// clang-format on

constexpr CountEntry kSettingsViewCounts[] = {
    {"settingsView.library.tracks", "%n track", "%n tracks", "%n bài hát"},
};

}  // namespace

TextArea settingsViews() noexcept {
    return {"settingsViews", kSettingsViewTexts, kSettingsViewCounts};
}

}  // namespace lumora::l10n::areas
