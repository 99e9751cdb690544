#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kHomeTexts[] = {
    // The home page's filter chips, sections and empty state.
    {"home.chip.all", "All", "Tất cả"},
    {"home.chip.playlists", "Playlists", "Playlist"},
    {"home.chip.albums", "Albums", "Album"},
    {"home.chip.artists", "Artists", "Ca sĩ"},
    {"home.section.recentlyPlayed", "Recently played", "Nghe gần đây"},
    {"home.section.recentlyAdded", "Recently added", "Mới thêm"},
    {"home.empty", "Your library is empty", "Thư viện của bạn đang trống"},
    // The search page: its header and field, result tabs, no results, browse view.
    {"search.title", "Search", "Tìm kiếm"},
    {"search.hint", "What do you want to listen to?", "Bạn muốn nghe gì?"},
    {"search.clear", "Clear search", "Xoá tìm kiếm"},
    {"search.tab.songs", "Songs", "Bài hát"},
    {"search.tab.albums", "Albums", "Album"},
    {"search.tab.artists", "Artists", "Ca sĩ"},
    {"search.tab.playlists", "Playlists", "Playlist"},
    {"search.noResults", "No results found for \"%1\"", "Không tìm thấy kết quả cho \"%1\""},
    {"search.noResults.body", "Check the spelling or try different keywords.",
     "Hãy kiểm tra chính tả hoặc thử từ khoá khác."},
    {"search.browseAll", "Browse all", "Duyệt tất cả"},
    // The liked songs.
    {"liked.title", "Favorites", "Yêu thích"},
    {"liked.kind", "Playlist", "Playlist"},
    {"liked.empty", "Songs you like will appear here", "Các bài hát bạn thích sẽ xuất hiện ở đây"},
    // The page for a location that matches no page.
    {"page.notFound.goHome", "Go home", "Về trang chủ"},
};
// clang-format on

}  // namespace

TextArea home() noexcept {
    return {"home", kHomeTexts, {}};
}

}  // namespace lumora::l10n::areas
