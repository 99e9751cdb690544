/*
 * Supplies the wording for playback in two languages: the player bar and full player, meters,
 * lyrics, queue, playback errors and the sleep timer. The texts form one constant table of key,
 * English and Vietnamese, which player() hands out as an area. No logic runs here; placeholders
 * such as %1 stay in the text for the code that shows it, and that code must supply the values in
 * the order the wording expects. Several texts are fragments to be joined to others, so their
 * spaces and separators are part of the content.
 */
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
    // The full player.
    {"fullPlayer.close", "Close player", "Đóng trình phát"},
    {"fullPlayer.from.album", "Playing from album", "Đang phát từ album"},
    {"fullPlayer.from.artist", "Playing from artist", "Đang phát từ ca sĩ"},
    {"fullPlayer.from.liked", "Playing from Favorites", "Đang phát từ Yêu thích"},
    {"fullPlayer.from.playlist", "Playing from playlist", "Đang phát từ playlist"},
    {"fullPlayer.from.queue", "Playing from queue", "Đang phát từ hàng chờ"},
    {"fullPlayer.from.search", "Playing from search", "Đang phát từ tìm kiếm"},
    {"fullPlayer.more", "More actions", "Thêm tác vụ"},
    {"fullPlayer.nowPlaying", "Now playing", "Đang phát"},
    {"fullPlayer.queue", "Queue", "Hàng chờ"},
    // The player's stage and its meters.
    {"player.stage.changeDisplay", "Change display", "Đổi kiểu hiển thị"},
    {"player.meter.peakCaption", "Peak hold 2 s · dBFS", "Đỉnh giữ 2 s · dBFS"},
    {"player.meter.peakLabel", "Peak meter, left %1, right %2 dBFS",
     "Đồng hồ đỉnh, trái %1, phải %2 dBFS"},
    {"player.meter.vuLabel", "VU meter, left %1, right %2", "Đồng hồ VU, trái %1, phải %2"},
    {"player.meter.spectrumLabel", "Spectrum meter", "Đồng hồ thanh phổ"},
    // The lyrics options sheet.
    {"player.lyricsOptions.title", "Lyrics", "Lời bài hát"},
    {"player.lyricsOptions.translation", "Show translation", "Hiện bản dịch"},
    {"player.lyricsOptions.translationDetail", "Only when the lyrics file includes a translation",
     "Chỉ có khi file lời kèm sẵn bản dịch"},
    {"player.lyricsOptions.textSize", "Text size", "Cỡ chữ"},
    {"player.lyricsOptions.smaller", "Smaller text", "Chữ nhỏ hơn"},
    {"player.lyricsOptions.larger", "Larger text", "Chữ lớn hơn"},
    {"player.lyricsOptions.timing", "Adjust timing", "Chỉnh thời gian"},
    {"player.lyricsOptions.thisTrackOnly", "This track only", "Chỉ bài này"},
    {"player.lyricsOptions.late", "Lyrics show %1 s late · this track only",
     "Lời hiện muộn %1 s · chỉ bài này"},
    {"player.lyricsOptions.early", "Lyrics show %1 s early · this track only",
     "Lời hiện sớm %1 s · chỉ bài này"},
    {"player.lyricsOptions.later", "Show lyrics later", "Hiện lời muộn hơn"},
    {"player.lyricsOptions.earlier", "Show lyrics earlier", "Hiện lời sớm hơn"},
    {"player.lyricsOptions.keepScreenOn", "Keep screen on", "Giữ màn hình sáng"},
    {"player.lyricsOptions.keepScreenOnDetail", "While lyrics are open", "Khi đang mở lời bài hát"},
    {"player.lyricsOptions.sourcePicked", "Source: chosen file", "Nguồn: file đã chọn"},
    {"player.lyricsOptions.sourceEmbedded", "Source: embedded lyrics", "Nguồn: lời nhúng"},
    {"player.lyricsOptions.sourceFile", "Source: %1", "Nguồn: %1"},
    {"player.lyricsOptions.detailPicked", "Chosen file", "File đã chọn"},
    {"player.lyricsOptions.detailEmbedded", "Embedded in the music file", "Nhúng trong file nhạc"},
    {"player.lyricsOptions.detailSideFile", "File next to the track", "File cạnh bài nhạc"},
    {"player.lyricsOptions.synced", " · synced", " · có mốc thời gian"},
    {"player.lyricsOptions.notSynced", " · not synced", " · không có mốc thời gian"},
    {"player.lyricsOptions.changeFile", "Change file…", "Đổi file…"},
    // The lyrics list.
    {"player.lyrics.instrumental", "Instrumental break", "Đoạn nhạc dạo"},
    {"player.lyrics.playFromHere", "Play from here", "Phát từ đây"},
    {"player.lyrics.backToCurrent", "Back to current line", "Về câu đang hát"},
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
    // The sleep timer's sheet and chip.
    {"player.sleep.cancel", "Cancel", "Huỷ"},
    {"player.sleep.custom", "Custom", "Tự chọn"},
    {"player.sleep.describe", "When time is up, the music pauses.", "Hết giờ, nhạc tạm dừng."},
    {"player.sleep.describeFade", "When time is up, the music fades out and pauses.",
     "Hết giờ, nhạc nhỏ dần rồi tạm dừng."},
    {"player.sleep.dsdNote", "DSD cannot be faded: the music stops right away when time is up.",
     "DSD không nhỏ dần được: hết giờ nhạc dừng ngay."},
    {"player.sleep.endOfThisTrack", "End of this track", "Hết bài này"},
    {"player.sleep.endOfTrack", "End of track", "Hết bài"},
    {"player.sleep.endOfTrackLeft", "Stops when %1 ends · %2 left", "Dừng khi %1 kết thúc · còn %2"},
    {"player.sleep.endOfTrackNone", "Stops when the current track ends",
     "Dừng khi bài đang phát kết thúc"},
    {"player.sleep.fadeDescription", "The volume drops over the last 30 seconds",
     "Giảm dần trong 30 giây cuối"},
    {"player.sleep.fadeTitle", "Fade out before stopping", "Nhỏ dần trước khi tắt"},
    {"player.sleep.fading", "Fading out…", "Đang nhỏ dần…"},
    {"player.sleep.finishDescription", "If time runs out mid-track, wait for it to end",
     "Hết giờ giữa bài thì chờ bài kết thúc mới dừng"},
    {"player.sleep.finishTitle", "Finish the current track", "Phát nốt bài đang nghe"},
    {"player.sleep.hours", "%1 h", "%1 giờ"},
    {"player.sleep.hoursMinutes", "%1 h %2 min", "%1 giờ %2"},
    {"player.sleep.less", "5 minutes less", "Bớt 5 phút"},
    {"player.sleep.minutes", "%1 min", "%1 phút"},
    {"player.sleep.more", "5 minutes more", "Thêm 5 phút"},
    {"player.sleep.plus15", "+15 min", "+15 phút"},
    {"player.sleep.plus5", "+5 min", "+5 phút"},
    {"player.sleep.start", "Start", "Bắt đầu"},
    {"player.sleep.started", "Music will stop at %1 (in %2)", "Nhạc sẽ tắt lúc %1 (sau %2)"},
    {"player.sleep.startedEndOfTrack", "Music will stop when this track ends",
     "Nhạc sẽ tắt khi hết bài này"},
    {"player.sleep.status.endOfTrack", "Stops when this track ends", "Dừng khi bài này kết thúc"},
    {"player.sleep.status.stopsAt", "Stops at %1", "Tắt lúc %1"},
    {"player.sleep.status.stopsAtFading", "Stops at %1 · fades over the last 30 seconds",
     "Tắt lúc %1 · nhỏ dần trong 30 giây cuối"},
    {"player.sleep.title", "Sleep timer", "Hẹn giờ tắt"},
    {"player.sleep.turnOff", "Turn off timer", "Tắt hẹn giờ"},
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
    // The empty braces leave the area without count texts, as no text here uses %n. A text whose
    // noun changes with a number needs a CountEntry array, passed in this place. Texts that begin
    // with " · ", such as "player.queue.from", follow other text, and without the leading space
    // the dot would stick to the word before it. Amounts like "Peak hold 2 s", "30 seconds" and "5
    // minutes less", and the shortcut Ctrl+Shift+F, are plain words in the table: when the
    // behaviour they describe changes, both languages have to be edited by hand.
    return {"player", kPlayerTexts, {}};
}

}  // namespace lumora::l10n::areas
