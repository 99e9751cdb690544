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
    // The developer page that shows the shared controls side by side.
    {"gallery.title", "Components", "Thành phần"},
    {"gallery.playback", "Playback controls", "Điều khiển phát"},
    {"gallery.small", "Small controls", "Điều khiển nhỏ"},
    {"gallery.settings", "Settings rows", "Dòng cài đặt"},
    {"gallery.sheets", "Sheet rows", "Dòng của bảng"},
    {"gallery.cards", "Cards and shelves", "Thẻ và kệ"},
    {"gallery.badges", "Badges", "Nhãn định dạng"},
    {"gallery.hover", "Point here to scroll a title that is much too long to fit in this narrow line",
     "Trỏ chuột vào đây để cuộn một tiêu đề quá dài, không vừa dòng hẹp này"},
    {"gallery.switch", "Spin the artwork", "Xoay ảnh bìa"},
    {"gallery.switch.note", "While a track plays", "Khi đang phát một bài"},
    {"gallery.nav", "Language", "Ngôn ngữ"},
    {"gallery.nav.value", "Tiếng Việt", "Tiếng Việt"},
    {"gallery.slider", "Lyrics size", "Cỡ chữ lời bài hát"},
    {"gallery.chips", "Artwork style", "Kiểu ảnh bìa"},
    {"gallery.chip.square", "Square", "Vuông"},
    {"gallery.chip.vinyl", "Vinyl", "Đĩa than"},
    {"gallery.chip.cd", "CD", "CD"},
    {"gallery.action.queue", "Add to queue", "Thêm vào hàng đợi"},
    {"gallery.section", "Sort by", "Sắp xếp theo"},
    {"gallery.section.note", "3 options", "3 lựa chọn"},
    {"gallery.row.subtitle", "Album · 12 songs", "Album · 12 bài hát"},
};
// clang-format on

}  // namespace

TextArea controls() noexcept {
    return {"controls", kControlsTexts, {}};
}

}  // namespace lumora::l10n::areas
