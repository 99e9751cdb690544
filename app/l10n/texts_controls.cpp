#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kControlsTexts[] = {
    // Tooltips and names of the shared controls.
    {"controls.like", "Like", "Thích"},
    {"controls.like.remove", "Remove from liked", "Bỏ thích"},
    {"controls.mute", "Mute", "Tắt tiếng"},
    {"controls.unmute", "Unmute", "Bật tiếng"},
    {"controls.volume", "Volume", "Âm lượng"},
    {"controls.playbackPosition", "Playback position", "Vị trí phát"},
    {"controls.nowPlaying", "Now playing", "Đang phát"},
    {"controls.play", "Play", "Phát"},
    {"controls.pause", "Pause", "Tạm dừng"},
    {"controls.showAll", "Show all", "Xem tất cả"},
    // The buttons of the file dialogs, and the program's own chooser where the desktop has none.
    {"controls.fileDialog.open", "Open", "Mở"},
    {"controls.fileDialog.cancel", "Cancel", "Huỷ"},
    {"controls.fileDialog.up", "Up one folder", "Lên thư mục trên"},
    {"controls.fileDialog.fileName", "File name", "Tên file"},
    {"controls.fileDialog.empty", "Nothing to show in this folder", "Thư mục này không có gì để hiện"},
    {"controls.fileDialog.unreadable", "This folder can't be read", "Không đọc được thư mục này"},
};
// clang-format on

}  // namespace

TextArea controls() noexcept {
    return {"controls", kControlsTexts, {}};
}

}  // namespace lumora::l10n::areas
