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
    // The queue sheet and panel.
    {"player.queue.clear", "Clear queue", "Xoá hàng chờ"},
    {"player.queue.close", "Close", "Đóng"},
    {"player.queue.empty", "The queue is empty. Play something to fill it.",
     "Hàng chờ trống. Hãy phát một bài để bắt đầu."},
    {"player.queue.from", " · from %1", " · từ %1"},
    {"player.queue.next", "Next in queue", "Tiếp theo trong hàng chờ"},
    {"player.queue.nextFrom", "Next · from %1", "Tiếp theo · từ %1"},
    {"player.queue.nowPlaying", "Now playing", "Đang phát"},
    {"player.queue.remove", "Remove from queue", "Xoá khỏi hàng chờ"},
    {"player.queue.repeat", "Repeat", "Lặp lại"},
    {"player.queue.shuffle", "Shuffle", "Trộn"},
    // A track that failed and was skipped.
    {"player.error.skipped", "Couldn't play \"%1\". Skipped.", "Không phát được \"%1\". Đã bỏ qua."},
    {"player.error.unknown", "Couldn't play a track. Skipped.", "Không phát được một bài hát. Đã bỏ qua."},
    {"player.error.dff", "DFF files play only through USB exclusive mode.",
     "File DFF chỉ phát được qua USB độc quyền."},
};
// clang-format on

}  // namespace

TextArea player() noexcept {
    return {"player", kPlayerTexts, {}};
}

}  // namespace lumora::l10n::areas
