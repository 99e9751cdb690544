/*
 * Holds the English and Vietnamese wording of the library page, its song list and the collection
 * headers, and hands it out as one text area. An entry is a key, the English text and the
 * Vietnamese text, told apart by position alone. Wording that depends on a number sits in a second
 * table with singular and plural English forms. Both tables are constants private to this source
 * file, so library() is the way to reach them from outside.
 */
#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kLibraryTexts[] = {
    // Collection headers and their buttons.
    {"collection.duration.minutes", "%1 min", "%1 phút"},
    {"collection.duration.hoursMinutes", "%1 hr %2 min", "%1 giờ %2 phút"},
    {"collection.shufflePlay", "Shuffle play", "Phát ngẫu nhiên"},
    {"collection.moreActions", "More actions", "Thêm tác vụ"},
    {"collection.back", "Back", "Quay lại"},
    // The library page.
    {"library.title", "Library", "Thư viện"},
    {"library.search", "Search", "Tìm kiếm"},
    {"library.sortBy", "Sort by", "Sắp xếp theo"},
    {"library.filter.songs", "Songs", "Bài hát"},
    {"library.filter.folders", "Folders", "Thư mục"},
    {"library.view.list", "List view", "Dạng danh sách"},
    {"library.view.grid", "Grid view", "Dạng lưới"},
    {"library.empty", "Your library is empty", "Thư viện của bạn đang trống"},
    // Where a list of the library would be when it could not be read.
    {"library.unreadable.title", "The library could not be read", "Không đọc được thư viện"},
    {"library.unreadable.body", "Lumora could not read its library file, so this list is not shown. Nothing in your music folders was touched.", "Lumora không đọc được tệp thư viện nên danh sách này không hiển thị. Các thư mục nhạc của bạn không bị động đến."},
    // The entries' second lines.
    {"library.entry.artist", "Artist", "Ca sĩ"},
    {"library.entry.albumPrefix", "Album · ", "Album · "},
    {"library.entry.linkedFolder", "Linked to folder", "Liên kết với thư mục"},
    {"library.entry.playlistUnreadable", "Playlist · could not be read", "Playlist · không đọc được"},
    // All songs.
    {"library.songs.empty", "No songs yet", "Chưa có bài hát nào"},
    {"library.songs.sort.title", "Title", "Tên bài"},
    {"library.songs.sort.artist", "Artist", "Ca sĩ"},
    {"library.songs.sort.album", "Album", "Album"},
    {"library.songs.sort.added", "Date added", "Ngày thêm"},
    {"library.songs.sort.duration", "Duration", "Thời lượng"},
    {"library.songs.ascending", "Ascending", "Tăng dần"},
    {"library.songs.descending", "Descending", "Giảm dần"},
};

// The fields are the key, English singular, English plural and a single Vietnamese form, since
// Vietnamese nouns do not change with number. For 1 the first text reads "1 song", for 5 "5
// songs", and in Vietnamese "5 bài hát". %n has to stay in each form, or the number is lost from
// that language.
constexpr CountEntry kLibraryCounts[] = {
    {"collection.songCount", "%n song", "%n songs", "%n bài hát"},
    {"collection.albumCount", "%n album", "%n albums", "%n album"},
    // A playlist's and the liked songs' second line.
    {"library.entry.playlistCount", "Playlist · %n song", "Playlist · %n songs",
     "Playlist · %n bài hát"},
};
// clang-format on

}  // namespace

// The arrays are constants with static storage, so they exist before the first call and outlive
// the last one.
TextArea library() noexcept {
    // The first field names the area and is not a key prefix: this area also holds keys that begin
    // with "collection.".
    return {"library", kLibraryTexts, kLibraryCounts};
}

}  // namespace lumora::l10n::areas
