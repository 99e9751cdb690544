#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kPlayerTexts[] = {
    // The player bar.
    {"player.nothingPlaying", "Nothing playing", "Chưa phát gì"},
    {"player.listeningMode", "Listening mode (Ctrl+Shift+F)", "Chế độ nghe (Ctrl+Shift+F)"},
    {"player.queue", "Queue", "Hàng chờ"},
    {"player.devices", "Devices", "Thiết bị"},
    {"player.nowPlayingView", "Now playing view", "Khung Đang phát"},
    // The transport rows.
    {"player.shuffle.on", "Shuffle: on", "Phát ngẫu nhiên: bật"},
    {"player.shuffle.off", "Shuffle: off", "Phát ngẫu nhiên: tắt"},
    {"player.previous", "Previous", "Bài trước"},
    {"player.next", "Next", "Bài sau"},
    {"player.repeat.off", "Repeat: off", "Lặp lại: tắt"},
    {"player.repeat.all", "Repeat: all", "Lặp lại: tất cả"},
    {"player.repeat.one", "Repeat: one", "Lặp lại: một bài"},
    // The mini player.
    {"player.openFullPlayer", "Open full player", "Mở trình phát toàn màn hình"},
    // The player's stage and its meters.
    {"player.stage.changeDisplay", "Change display", "Đổi kiểu hiển thị"},
    {"player.meter.peakCaption", "Peak hold 2 s · dBFS", "Đỉnh giữ 2 s · dBFS"},
    {"player.meter.peakLabel", "Peak meter, left %1, right %2 dBFS",
     "Đồng hồ đỉnh, trái %1, phải %2 dBFS"},
    {"player.meter.vuLabel", "VU meter, left %1, right %2", "Đồng hồ VU, trái %1, phải %2"},
    {"player.meter.spectrumLabel", "Spectrum meter", "Đồng hồ thanh phổ"},
    // A track that failed and was skipped.
    {"player.error.skipped", "Couldn't play \"%1\". Skipped.", "Không phát được \"%1\". Đã bỏ qua."},
    {"player.error.unknown", "Couldn't play a track. Skipped.", "Không phát được một bài hát. Đã bỏ qua."},
    {"player.error.dff", "DFF files play only through USB exclusive mode.",
     "File DFF chỉ phát được qua USB độc quyền."},
    // The lyrics screen and its button.
    {"lyrics.button", "Lyrics", "Lời bài hát"},
    {"lyrics.close", "Close lyrics", "Đóng lời bài hát"},
    {"lyrics.none.choose", "Choose lyrics file…", "Chọn file lời…"},
    {"lyrics.none.hint",
     "Lumora reads lyrics embedded in the music file, or a .lrc file with the same name next to it (for example %1.lrc).",
     "Lumora đọc lời nhúng trong file nhạc, hoặc file .lrc cùng tên đặt cạnh bài (vd. %1.lrc)."},
    {"lyrics.none.offline", "Lumora does not download lyrics from the internet.",
     "Lumora không tự tải lời bài hát trên mạng."},
    {"lyrics.none.title", "No lyrics for this track", "Bài này chưa có lời"},
    {"lyrics.options", "Lyrics options", "Tuỳ chọn lời bài hát"},
};
// clang-format on

}  // namespace

TextArea player() noexcept {
    return {"player", kPlayerTexts, {}};
}

}  // namespace lumora::l10n::areas
