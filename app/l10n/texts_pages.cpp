#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The folder, album and artist pages.
// clang-format off
constexpr TextEntry kPagesTexts[] = {
    {"folderPage.folders", "Folders", "Thư mục"},
    // A subfolder row's subtitle, before its song count.
    {"folderPage.folder", "Folder", "Thư mục"},
    {"folderPage.noFolders", "No music folders yet", "Chưa có thư mục nhạc nào"},
    {"folderPage.empty", "No music in this folder", "Thư mục này không có nhạc"},
    {"folderPage.playFolder", "Play folder", "Phát thư mục"},
    // The type word of albums, the same in both languages.
    {"albumPage.album", "Album", "Album"},
    {"albumPage.sortBy", "Sort by", "Sắp xếp theo"},
    {"albumPage.sort.trackNumber", "Track number", "Số thứ tự"},
    {"albumPage.sort.title", "Title", "Tên bài"},
    {"albumPage.sort.duration", "Duration", "Thời lượng"},
    {"albumTable.title", "Title", "Tên bài"},
    {"artistPage.artist", "Artist", "Ca sĩ"},
    {"artistPage.popular", "Popular", "Phổ biến"},
    {"artistPage.albums", "Albums", "Album"},
};

constexpr CountEntry kPagesCounts[] = {
    {"albumPage.disc", "Disc %n", "Disc %n", "Đĩa %n"},
};
// clang-format on

}  // namespace

TextArea pages() noexcept {
    return {"pages", kPagesTexts, kPagesCounts};
}

}  // namespace lumora::l10n::areas
