/*
 * Holds the settings screens' plain and counted texts in English and Vietnamese and hands both
 * tables out as one area. A plain row is a key, the English text and the Vietnamese one. A counted
 * row has two English forms, for one and for many, but one Vietnamese form, since Vietnamese nouns
 * do not change with number. The placeholders %1, %2 and %n and the ** marks belong to the text,
 * so a new wording has to carry them over in each form. The tables are compile-time constants, and
 * the accessor at the end is the one way to them from outside.
 */
#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The settings screens' own texts (the registry's rows and pages are in texts_settings).
// clang-format off
constexpr TextEntry kSettingsViewTexts[] = {
    // On this desktop exclusive output goes through ALSA and shared output through the
    // system's sound server; the texts name them so.
    {"settingsView.audio.dsd.note",
     "The system currently converts DSD to PCM (not bit-perfect). Native / DoP need an own "
     "engine - later.",
     "Hệ thống hiện chuyển DSD sang PCM (không bit-perfect). Native / DoP cần engine riêng — "
     "làm sau."},
    {"settingsView.audio.dsd.pcm", "Convert to PCM", "Chuyển sang PCM"},
    {"settingsView.audio.eqSoon", "Coming soon", "Sắp có"},
    {"settingsView.audio.eqSoon.note",
     "On the system this needs its own audio engine (like the USB path on Android).",
     "Trên hệ thống cần engine âm thanh riêng (như đường USB trên Android)."},
    {"settingsView.audio.exclusive", "ALSA exclusive (bit-perfect)", "ALSA độc quyền (bit-perfect)"},
    {"settingsView.audio.exclusive.description",
     "Lumora holds the device: plays at the original rate, bypassing the system mixer. Other "
     "apps cannot play to this device.",
     "Lumora giữ riêng thiết bị: phát đúng tần số gốc, không qua bộ trộn của hệ thống. Ứng dụng "
     "khác không phát ra thiết bị này."},
    {"settingsView.audio.notes", "Notes", "Ghi chú"},
    {"settingsView.audio.notes.text",
     "Bluetooth is always compressed (even LDAC), so it is never bit-perfect. Shared mode goes "
     "through the system mixer at the sound server's rate.",
     "Bluetooth luôn nén (kể cả LDAC) nên không bao giờ bit-perfect. Chế độ chia sẻ đi qua bộ "
     "trộn của hệ thống ở tần số của máy chủ âm thanh."},
    {"settingsView.audio.refused",
     "The device refused exclusive mode (it may be in use by another app). Shared mode is active.",
     "Thiết bị từ chối chế độ độc quyền (có thể đang được ứng dụng khác dùng). Đang dùng chế độ "
     "chia sẻ."},
    {"settingsView.audio.volume", "Volume", "Âm lượng"},
    {"settingsView.audio.volume.digital",
     "In-app volume lowers the signal digitally when not at maximum.",
     "Âm lượng trong app giảm bằng số khi chưa ở mức tối đa."},
    {"settingsView.audio.volume.hardware", "Uses the device's hardware volume — still bit-perfect.",
     "Dùng âm lượng phần cứng của thiết bị — vẫn bit-perfect."},
    {"settingsView.back", "Back", "Quay lại"},
    {"settingsView.library.cancel", "Cancel", "Huỷ"},
    {"settingsView.library.lastScanned", "Last scanned: ", "Quét lần cuối: "},
    {"settingsView.library.more", "More actions", "Thêm tác vụ"},
    {"settingsView.library.notScanned", "Not scanned yet", "Chưa quét lần nào"},
    {"settingsView.library.remove", "Remove", "Xoá"},
    // The removal keeps likes and edited names but takes the folder's songs out of playlists.
    {"settingsView.library.removeBody",
     "Remove %1 from the library? Your files are not deleted; likes and edited names are kept, "
     "but its songs leave your playlists.",
     "Xoá %1 khỏi thư viện? Tệp nhạc không bị xoá; lượt thích và tên đã sửa vẫn được giữ, nhưng "
     "các bài của thư mục sẽ bị gỡ khỏi playlist."},
    {"settingsView.library.removeTitle", "Remove folder", "Xoá thư mục"},
    // A folder's count when the library's tracks could not be read.
    {"settingsView.library.unreadable", "Tracks could not be read", "Không đọc được danh sách bài"},
    {"settingsView.rg.clipping", "Prevent clipping", "Chống vỡ tiếng"},
    {"settingsView.rg.clipping.description",
     "When the gain has to be multiplied into the samples (Android path, DAC without hardware "
     "volume): keep the peak at or below 0 dBFS.",
     "Khi phải nhân vào mẫu âm thanh (qua Android, DAC không có âm lượng phần cứng): không để "
     "đỉnh vượt 0 dBFS."},
    {"settingsView.rg.describe.album",
     "Keeps the loudness differences between the tracks of an album.",
     "Giữ chênh lệch to nhỏ giữa các bài trong album."},
    {"settingsView.rg.describe.auto",
     "An album played in order follows the album gain (keeps the loudness differences between "
     "its tracks). Shuffled tracks and playlists follow the track gain.",
     "Phát nguyên album theo thứ tự: theo album (giữ chênh lệch to nhỏ giữa các bài). Trộn bài, "
     "playlist: theo bài."},
    {"settingsView.rg.describe.off", "No gain is applied: the signal is untouched.",
     "Không áp gain: tín hiệu giữ nguyên."},
    {"settingsView.rg.describe.track", "Every track is brought to the same level.",
     "Mỗi bài về cùng một mức."},
    {"settingsView.rg.fallback", "Tracks without ReplayGain", "Bài không có ReplayGain"},
    {"settingsView.rg.fallback.description", "Level used for tracks that have no ReplayGain value.",
     "Mức dùng cho bài chưa có giá trị ReplayGain."},
    {"settingsView.rg.library", "Library", "Thư viện"},
    {"settingsView.rg.measure.empty", "The library is empty", "Thư viện đang trống"},
    {"settingsView.rg.measure.every", "Every track has a value", "Bài nào cũng đã có"},
    {"settingsView.rg.measure.failed", "%1 could not be read, tried again next time",
     "%1 bài không đọc được, sẽ thử lại lần sau"},
    {"settingsView.rg.measure.hint",
     "Lumora measures loudness to the EBU R128 standard (runs in the background like the "
     "quality check). Results stay in the app and are never written to the music files.",
     "Lumora đo độ to theo chuẩn EBU R128 (chạy nền như Kiểm tra chất lượng). Kết quả lưu trong "
     "app, không ghi vào file nhạc."},
    {"settingsView.rg.measure.pause", "Pause", "Tạm dừng"},
    {"settingsView.rg.measure.progress", "Measuring %1 / %2", "Đang đo %1 / %2"},
    {"settingsView.rg.measure.resume", "Resume", "Tiếp tục"},
    {"settingsView.rg.measure.unavailable", "Measuring is not available on this device.",
     "Thiết bị này chưa hỗ trợ đo."},
    {"settingsView.rg.mode", "Mode", "Chế độ"},
    {"settingsView.rg.mode.album", "Album", "Album"},
    {"settingsView.rg.mode.auto", "Auto", "Tự động"},
    {"settingsView.rg.mode.off", "Off", "Tắt"},
    {"settingsView.rg.mode.track", "Track", "Bài"},
    // On this desktop the shared output is the system's path.
    {"settingsView.rg.note.standard",
     "ReplayGain is **multiplied into the signal** (Android / system path): playback is no "
     "longer bit-perfect when the gain is not 0.",
     "ReplayGain được **nhân vào tín hiệu** (đường Android / hệ thống): không còn bit-perfect "
     "khi gain ≠ 0."},
    {"settingsView.rg.path.standard", "applied to the signal", "nhân vào tín hiệu"},
    {"settingsView.rg.preamp", "Preamp", "Preamp"},
    {"settingsView.rg.preamp.description", "Added to every track, −12…+12 dB.",
     "Cộng thêm vào mọi bài, −12…+12 dB."},
    {"settingsView.rg.title", "ReplayGain", "ReplayGain"},
    {"settingsView.search.clear", "Clear search", "Xoá tìm kiếm"},
    {"settingsView.search.empty", "No matching settings", "Không có cài đặt phù hợp"},
    {"settingsView.search.hint", "Search settings", "Tìm cài đặt"},
    {"settingsView.title", "Settings", "Cài đặt"},
};
// clang-format on

constexpr CountEntry kSettingsViewCounts[] = {
    {"settingsView.library.tracks", "%n track", "%n tracks", "%n bài hát"},
    // Tracks with a gain, of all %n.
    {"settingsView.rg.coverage", "**%1** / %n track has ReplayGain",
     "**%1** / %n tracks have ReplayGain", "**%1** / %n bài có ReplayGain"},
    // p + r tracks without a gain, then p and r themselves.
    {"settingsView.rg.measure.mixed",
     "%n track has none: %1 without a tag, %2 cannot be measured yet (APE...)",
     "%n tracks have none: %1 without a tag, %2 cannot be measured yet (APE...)",
     "%n bài chưa có: %1 không có tag, %2 chưa đo được (APE…)"},
    {"settingsView.rg.measure.noTag", "%n track has none: no tag", "%n tracks have none: no tag",
     "%n bài chưa có: không có tag"},
    {"settingsView.rg.measure.start", "Measure %n track", "Measure %n tracks", "Đo %n bài"},
    {"settingsView.rg.measure.unmeasurable",
     "%n track has none and cannot be measured yet (APE...)",
     "%n tracks have none and cannot be measured yet (APE...)",
     "%n bài chưa có và chưa đo được (APE…)"},
};

}  // namespace

// Both tables above keep their rows in key order, which makes a duplicate key easy to spot when a
// row is added. Long texts are split over adjacent literals that the compiler joins with nothing
// between them, so each piece needs its own space at the break, as in "need an own " before
// "engine". For settingsView.rg.measure.mixed, 3 tracks without a tag and 2 that cannot be
// measured give %n = 5, %1 = 3 and %2 = 2: "5 tracks have none: 3 without a tag, 2 cannot be
// measured yet (APE...)".
TextArea settingsViews() noexcept {
    // The order is the area's name, the plain texts, then the counted texts. The name
    // "settingsViews" is not the prefix of the keys, which start with "settingsView." without the
    // last s, so neither can be derived from the other. The tables are constants at namespace
    // scope and live as long as the program, so a reference to them in the returned area cannot
    // dangle. "Last scanned: " ends in a space in both languages to part it from a value put after
    // it.
    return {"settingsViews", kSettingsViewTexts, kSettingsViewCounts};
}

}  // namespace lumora::l10n::areas
