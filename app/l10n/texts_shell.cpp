#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kShellTexts[] = {
    // The notice that the library file is damaged. %1: the file's full path.
    {"notices.libraryDamaged.title", "The library file is damaged", "Tệp thư viện bị hỏng"},
    {"notices.libraryDamaged.body", "Lumora shows what it can still read and saves no changes to the library. Nothing in your music folders was touched. To recover, close Lumora, then put back a good copy of the file or move the file away to build the library anew. The file: %1", "Lumora hiển thị những gì còn đọc được và không lưu thay đổi nào vào thư viện. Các thư mục nhạc của bạn không bị động đến. Để khôi phục, hãy đóng Lumora rồi chép lại một bản tốt của tệp, hoặc chuyển tệp đi nơi khác để tạo lại thư viện. Tệp: %1"},
    {"notices.libraryDamaged.dismiss", "Dismiss", "Đóng"},
    // Told once at a start that found the settings or the saved session damaged (each
    // copied beside itself as "<file>.damaged"): all the settings at their defaults, or
    // only those that could not be read.
    {"notices.settingsDamaged", "Your settings could not be read; the defaults are used.", "Không đọc được cài đặt của bạn nên Lumora đang dùng cài đặt mặc định."},
    {"notices.sessionDamaged", "Your last session could not be restored.", "Không khôi phục được phiên nghe nhạc lần trước."},
    {"notices.settingsAndSessionDamaged", "Your settings could not be read; the defaults are used. Your last session could not be restored.", "Không đọc được cài đặt của bạn nên Lumora đang dùng cài đặt mặc định. Phiên nghe nhạc lần trước cũng không khôi phục được."},
    {"notices.settingsPartlyRead", "Some of your settings could not be read and are back to their defaults; the others were kept.", "Một số cài đặt của bạn không đọc được nên đã về mặc định; các cài đặt khác vẫn được giữ nguyên."},
    {"notices.settingsPartlyReadAndSessionDamaged", "Some of your settings could not be read and are back to their defaults; the others were kept. Your last session could not be restored.", "Một số cài đặt của bạn không đọc được nên đã về mặc định; các cài đặt khác vẫn được giữ nguyên. Phiên nghe nhạc lần trước cũng không khôi phục được."},
    {"notices.damagedFiles.dismiss", "Dismiss", "Đóng"},
    // A write the user asked for failed.
    {"notices.likeFailed", "Couldn't save the like.", "Không lưu được lượt thích."},
    {"notices.playlistFailed", "Couldn't save the change to the playlist.", "Không lưu được thay đổi của playlist."},
    {"notices.nameFailed", "Couldn't save the name.", "Không lưu được tên."},
    // Navigation destinations, in the order of the tabs.
    {"shell.nav.home", "Home", "Trang chủ"},
    {"shell.nav.search", "Search", "Tìm kiếm"},
    {"shell.nav.library", "Library", "Thư viện"},
    {"shell.nav.lum", "Lum", "Lum"},
    // The sidebar of the wide layout.
    {"shell.productName", "Lumora", "Lumora"},
    {"shell.sidebar.collapse", "Collapse sidebar", "Thu gọn thanh bên"},
    {"shell.sidebar.expand", "Expand sidebar", "Mở rộng thanh bên"},
    {"shell.sidebar.resize", "Resize sidebar", "Đổi độ rộng thanh bên"},
    {"shell.panel.resize", "Resize panel", "Đổi độ rộng khung bên phải"},
    // The library pane under the destinations.
    {"shell.library.title", "Your library", "Thư viện của bạn"},
    {"shell.library.sort", "Sort by", "Sắp xếp theo"},
    {"shell.library.sort.recent", "Recents", "Gần đây"},
    {"shell.library.sort.added", "Recently added", "Mới thêm"},
    {"shell.library.sort.alphabetical", "Alphabetical", "A-Z"},
    {"shell.library.createPlaylist", "Create playlist", "Tạo playlist"},
    {"shell.library.filter.playlists", "Playlists", "Playlist"},
    {"shell.library.filter.albums", "Albums", "Album"},
    {"shell.library.filter.artists", "Artists", "Ca sĩ"},
    {"shell.library.favorites", "Favorites", "Yêu thích"},
    // The top bar: history buttons and the global search field.
    {"shell.topBar.back", "Go back", "Quay lại"},
    {"shell.topBar.forward", "Go forward", "Tiến tới"},
    {"shell.search.hint", "Search songs, albums, artists…", "Tìm bài, album, ca sĩ…"},
    {"shell.search.clear", "Clear search", "Xoá tìm kiếm"},
    {"shell.search.shortcut", "Ctrl K", "Ctrl K"},
    // The right panel's tabs and close button.
    {"shell.panel.nowPlaying", "Now playing", "Đang phát"},
    {"shell.panel.queue", "Queue", "Hàng chờ"},
    {"shell.panel.devices", "Devices", "Thiết bị"},
    {"shell.panel.close", "Close", "Đóng"},
    // A location that matches no page, or a page whose item is gone.
    {"page.notFound.title", "Page not found", "Không tìm thấy trang"},
    {"page.notFound.body", "The page you are looking for does not exist.",
     "Trang bạn tìm không tồn tại."},
};
// clang-format on

}  // namespace

TextArea shell() noexcept {
    return {"shell", kShellTexts, {}};
}

}  // namespace lumora::l10n::areas
