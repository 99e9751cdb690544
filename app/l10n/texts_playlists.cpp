/*
 * Supplies the English and Vietnamese wording for playlists and the music folders behind them: the
 * playlist page, its dialogs and picker, making playlists from a folder, scanning, and editing
 * display names. playlists() joins a table of plain texts and a table of count texts into one
 * area. The two tables are meant to work together: a count text is filled first, and the finished
 * phrase can then go into a plain text as one of its values. Equal wording under different keys is
 * separate data, so changing the "Cancel" of one dialog leaves the others as they were.
 */
#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kPlaylistsTexts[] = {
    // The playlist page and its menu.
    {"playlists.page.kind", "Playlist", "Playlist"},
    {"playlists.page.empty", "This playlist is empty", "Playlist này đang trống"},
    {"playlists.page.notFound", "Page not found", "Không tìm thấy trang"},
    {"playlists.page.notFoundMessage", "The page you are looking for does not exist.", "Trang bạn tìm không tồn tại."},
    {"playlists.page.linkedTo", "Linked to folder", "Liên kết với thư mục"},
    {"playlists.page.linkedNote", "adds new songs when rescanned", "tự thêm bài mới khi quét lại"},
    {"playlists.menu.rename", "Rename playlist", "Đổi tên playlist"},
    {"playlists.menu.unlink", "Unlink folder", "Ngắt liên kết thư mục"},
    {"playlists.menu.delete", "Delete playlist", "Xoá playlist"},
    {"playlists.notice.unlinked", "The playlist is no longer linked to a folder.", "Đã ngắt liên kết thư mục."},
    // The name dialog, the delete dialog and the picker.
    {"playlists.dialog.createTitle", "Create playlist", "Tạo playlist"},
    {"playlists.dialog.create", "Create", "Tạo"},
    {"playlists.dialog.renameTitle", "Rename playlist", "Đổi tên playlist"},
    {"playlists.dialog.save", "Save", "Lưu"},
    {"playlists.dialog.cancel", "Cancel", "Huỷ"},
    {"playlists.dialog.nameLabel", "Playlist name", "Tên playlist"},
    {"playlists.dialog.deleteTitle", "Delete playlist", "Xoá playlist"},
    // %1: the playlist's name.
    {"playlists.dialog.deleteBody", "Delete \"%1\"? This can't be undone.", "Xoá \"%1\"? Không thể hoàn tác."},
    {"playlists.dialog.delete", "Delete", "Xoá"},
    {"playlists.picker.title", "Add to playlist", "Thêm vào playlist"},
    {"playlists.picker.new", "New playlist…", "Playlist mới…"},
    {"playlists.notice.addedTo", "Added to \"%1\"", "Đã thêm vào \"%1\""},
    // The folder menu.
    {"playlists.folderMenu.playNext", "Play next", "Phát tiếp theo"},
    {"playlists.folderMenu.addToQueue", "Add to queue", "Thêm vào hàng chờ"},
    {"playlists.folderMenu.createPlaylists", "Create playlist from folder", "Tạo playlist từ thư mục"},
    {"playlists.folderMenu.rescan", "Rescan this folder", "Quét lại thư mục này"},
    // The folder-playlist form.
    {"playlists.folderForm.addTitle", "Add music folder", "Thêm thư mục nhạc"},
    {"playlists.folderForm.createTitle", "Create playlist from folder", "Tạo playlist từ thư mục"},
    {"playlists.folderForm.switch", "Create playlist from this folder", "Tạo playlist từ thư mục này"},
    {"playlists.folderForm.switchNote", "The playlist adds new songs when the folder is rescanned.", "Playlist tự thêm bài mới khi quét lại thư mục."},
    {"playlists.folderForm.single", "One playlist for the whole folder", "Một playlist cho cả thư mục"},
    {"playlists.folderForm.perSub", "One playlist per subfolder", "Mỗi thư mục con một playlist"},
    // %1: the playlist's name, %2: its song count.
    {"playlists.folderForm.singleDescription", "“%1” · %2", "“%1” · %2"},
    // %1: the playlists, %2: their names.
    {"playlists.folderForm.preview", "%1: %2", "%1: %2"},
    {"playlists.folderForm.nameLabel", "Playlist name", "Tên playlist"},
    {"playlists.folderForm.cancel", "Cancel", "Huỷ"},
    {"playlists.folderForm.add", "Add", "Thêm"},
    {"playlists.folderForm.create", "Create", "Tạo"},
    // The folder-playlist messages. %1: the songs added, %2: the playlist's name or count.
    {"playlists.folderSnack.none", "No songs found to make a playlist from.", "Không có bài nào để tạo playlist."},
    {"playlists.folderSnack.addedOne", "%1 · created playlist “%2”", "%1 · tạo playlist “%2”"},
    {"playlists.folderSnack.addedSeveral", "%1 · created %2", "%1 · tạo %2"},
    {"playlists.folderSnack.createdOne", "Created playlist “%1”", "Đã tạo playlist “%1”"},
    {"playlists.folderSnack.createdSeveral", "Created %1", "Đã tạo %1"},
    {"playlists.folderSnack.open", "Open", "Mở"},
    // The add-folder and rescan flows.
    {"playlists.scan.summary", "Added %1, updated %2, removed %3, failed %4", "Đã thêm %1, cập nhật %2, xoá %3, lỗi %4"},
    {"playlists.scan.failed", "Couldn't scan this folder.", "Không quét được thư mục này."},
    {"playlists.scan.contentUri", "That folder can't be read directly. Pick a folder on the device storage, for example /storage/emulated/0/Music.", "Không đọc trực tiếp được thư mục đó. Hãy chọn thư mục trong bộ nhớ thiết bị, ví dụ /storage/emulated/0/Music."},
    // %1: the folder's full path.
    {"playlists.scan.missing", "The folder %1 does not exist.", "Thư mục %1 không tồn tại."},
    {"playlists.scan.looking", "Looking for music files…", "Đang tìm tệp nhạc…"},
    // A scan that ended with an error; the library keeps what it had.
    {"playlists.scan.stopped", "The scan stopped before it finished. Your library keeps what it had.", "Quá trình quét dừng lại trước khi xong. Thư viện vẫn giữ nguyên những gì đã có."},
    // %1: files done, %2: files in all.
    {"playlists.scan.progress", "Scanning… %1/%2", "Đang quét… %1/%2"},
    {"playlists.addCard.title", "Add your music", "Thêm nhạc của bạn"},
    {"playlists.addCard.body", "Choose a folder with your music files. Your files stay where they are; the app only reads them.", "Chọn thư mục chứa nhạc của bạn. Tệp vẫn nằm nguyên chỗ cũ; ứng dụng chỉ đọc chúng."},
    {"playlists.addCard.button", "Add music folder", "Thêm thư mục nhạc"},
    {"playlists.emptyLibrary.title", "No songs found", "Không tìm thấy bài hát"},
    {"playlists.emptyLibrary.body", "Your music folders contain no playable songs. Make sure the folders still exist, then add another folder or rescan.", "Các thư mục nhạc của bạn không có bài hát nào phát được. Hãy kiểm tra thư mục còn tồn tại không, rồi thêm thư mục khác hoặc quét lại."},
    {"playlists.emptyLibrary.rescan", "Rescan", "Quét lại"},
    // The name edit sheet.
    {"playlists.nameEdit.title", "Edit display name", "Sửa tên hiển thị"},
    {"playlists.nameEdit.kindTrack", "Track", "Bài hát"},
    {"playlists.nameEdit.kindArtist", "Artist", "Ca sĩ"},
    {"playlists.nameEdit.kindAlbum", "Album", "Album"},
    {"playlists.nameEdit.original", "Original", "Tên gốc"},
    {"playlists.nameEdit.copy", "Copy", "Sao chép"},
    {"playlists.nameEdit.alt", "Alternative name", "Tên thay thế"},
    {"playlists.nameEdit.altHint", "e.g. a translated title", "Ví dụ: tên dịch nghĩa"},
    {"playlists.nameEdit.hanViet", "Hán Việt", "Hán Việt"},
    {"playlists.nameEdit.confirm", "Confirm", "Xác nhận"},
    {"playlists.nameEdit.reset", "Reset to auto", "Khôi phục tự động"},
    {"playlists.nameEdit.artists", "Artists", "Ca sĩ"},
    {"playlists.nameEdit.artistNote", "Applies to all songs by this artist", "Áp dụng cho mọi bài của ca sĩ này"},
    {"playlists.nameEdit.editArtist", "Edit artist name", "Sửa tên ca sĩ"},
    {"playlists.nameEdit.auto", "Auto", "Tự động"},
    {"playlists.nameEdit.edited", "Edited", "Đã sửa"},
    {"playlists.nameEdit.cancel", "Cancel", "Huỷ"},
    {"playlists.nameEdit.save", "Save", "Lưu"},
};

// "playlists.count.songs" and "playlists.count.shortSongs" have the same English forms but differ
// in Vietnamese: 12 gives "12 bài hát" in one and "12 bài" in the other. Merging them because the
// English matches would change the Vietnamese screens. "playlists.count.playlists" keeps
// "playlist" for any number in Vietnamese, so its last field looks like the English singular on
// purpose of grammar. "playlists.count.addedSongs" includes the verb, which makes it a full
// phrase: 1 gives "Added 1 song" and 12 gives "Added 12 songs". Text that takes this phrase must
// not add the verb again.
constexpr CountEntry kPlaylistsCounts[] = {
    {"playlists.count.songs", "%n song", "%n songs", "%n bài hát"},
    {"playlists.count.playlists", "%n playlist", "%n playlists", "%n playlist"},
    // The short song counts of the folder-playlist texts.
    {"playlists.count.shortSongs", "%n song", "%n songs", "%n bài"},
    {"playlists.count.addedSongs", "Added %n song", "Added %n songs", "Đã thêm %n bài"},
    {"playlists.count.outside", "%n song outside", "%n songs outside", "%n bài ở ngoài"},
};
// clang-format on

}  // namespace

// The folder messages expect finished phrases as values, not bare numbers. With "Added 12 songs"
// as %1 and "Jazz" as %2, "playlists.folderSnack.addedOne" reads "Added 12 songs · created
// playlist “Jazz”". With "3 playlists" as %2, "playlists.folderSnack.addedSeveral" reads "Added 12
// songs · created 3 playlists"; a bare 3 would end in "created 3". "playlists.scan.summary" is the
// opposite case: its four values are plain numbers in the order added, updated, removed, failed,
// so 12, 3, 1, 0 give "Added 12, updated 3, removed 1, failed 0".
TextArea playlists() noexcept {
    // The order is area name, plain texts, count texts, and the two tables have different entry
    // types with three and four fields. A text that needs a singular and a plural belongs in the
    // second table, because a plain entry has room for only one English form. Keys in both tables
    // share the "playlists." prefix, which matches the area name here; a new key should stay
    // distinct across both tables, so that a name stands for one text.
    return {"playlists", kPlaylistsTexts, kPlaylistsCounts};
}

}  // namespace lumora::l10n::areas
