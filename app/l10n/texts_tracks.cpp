/*
 * Holds the English and Vietnamese texts for acting on a track and for reading its details, and
 * hands them out as one area. The rows are grouped by where they are shown and not sorted by key,
 * so a new menu text goes at its place in the menu. None of them has a placeholder: they are shown
 * as they stand, and values such as a sample rate or a path stay outside the text.
 */
#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kTracksTexts[] = {
    // The track menu, in menu order.
    {"tracks.action.playNext", "Play next", "Phát tiếp theo"},
    {"tracks.action.addToQueue", "Add to queue", "Thêm vào hàng chờ"},
    {"tracks.action.addToPlaylist", "Add to playlist", "Thêm vào playlist"},
    {"tracks.action.like", "Like", "Thích"},
    {"tracks.action.unlike", "Remove from liked", "Bỏ thích"},
    {"tracks.action.goToAlbum", "Go to album", "Đến album"},
    {"tracks.action.goToArtist", "Go to artist", "Đến ca sĩ"},
    {"tracks.action.showInFolder", "Show in folder", "Mở thư mục chứa file"},
    {"tracks.action.editDisplayName", "Edit display name", "Sửa tên hiển thị"},
    {"tracks.action.trackInfo", "Track info", "Thông tin bài hát"},
    {"tracks.action.sleepTimer", "Sleep timer", "Hẹn giờ tắt"},
    {"tracks.action.removeFromPlaylist", "Remove from this playlist", "Xoá khỏi playlist này"},
    {"tracks.notice.removedFromPlaylist", "Removed from playlist", "Đã xoá khỏi playlist"},
    {"tracks.notice.removeFailed", "Couldn't remove from playlist", "Không xoá được khỏi playlist"},
    // Parts of a track row and of the name views.
    {"tracks.row.moreActions", "More actions", "Thêm tác vụ"},
    {"tracks.row.dragToReorder", "Drag to reorder", "Kéo để sắp xếp lại"},
    {"tracks.names.edit", "Edit names", "Sửa tên"},
    // The track information sheet.
    {"tracks.info.title", "Track info", "Thông tin bài hát"},
    {"tracks.info.notAvailable", "Not available", "Không có"},
    {"tracks.info.format", "Format", "Định dạng"},
    {"tracks.info.sampleRate", "Sample rate", "Tần số lấy mẫu"},
    {"tracks.info.bitDepth", "Bit depth", "Độ sâu bit"},
    {"tracks.info.bitrate", "Bitrate", "Tốc độ bit"},
    {"tracks.info.channels", "Channels", "Số kênh"},
    {"tracks.info.replayGainSource", "ReplayGain source", "Nguồn ReplayGain"},
    {"tracks.info.sourceMeasured", "Measured by Lumora", "Lumora đã đo"},
    {"tracks.info.sourceTags", "File tags", "Tag trong file"},
    {"tracks.info.trackGain", "Track gain", "Gain bài"},
    {"tracks.info.trackPeak", "Track peak", "Đỉnh bài"},
    {"tracks.info.albumGain", "Album gain", "Gain album"},
    {"tracks.info.albumPeak", "Album peak", "Đỉnh album"},
    {"tracks.info.filePath", "File path", "Đường dẫn tệp"},
    {"tracks.info.copyPath", "Copy path", "Sao chép đường dẫn"},
    {"tracks.info.pathCopied", "Path copied", "Đã sao chép đường dẫn"},
};
// clang-format on

}  // namespace

// Like and unlike are two rows, as are removing a track and the notices of its success or failure,
// so the code that shows them picks the key by state.
TextArea tracks() noexcept {
    // The empty braces stand for the counted texts, of which this area has none; a first one would
    // need a CountEntry table passed here.
    return {"tracks", kTracksTexts, {}};
}

}  // namespace lumora::l10n::areas
