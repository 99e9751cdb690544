/*
 * Supplies the English and Vietnamese wording for a check of whether lossless songs are what they
 * claim to be: progress, choice of scope, verdicts with their explanations, the list of results
 * and the spectrum. quality() returns two constant tables, one of plain texts and one whose
 * English form depends on a count. A verdict is worded at several lengths under separate keys,
 * from a short tag through a one-line summary to whole sentences, so a change of meaning has to be
 * made at each length. Nothing is measured here; the numbers arrive through placeholders, whose
 * order differs between some of these lengths.
 */
#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kQualityTexts[] = {
    // The remaining time of a running check; %1 and %2 are whole numbers.
    {"quality.eta.hours", "about %1 h %2 min left", "còn ~%1 giờ %2 phút"},
    {"quality.eta.minutes", "about %1 min left", "còn ~%1 phút"},
    {"quality.eta.seconds", "about %1 s left", "còn ~%1 giây"},
    // The progress card over the page's scope; %1 and %2 are counts.
    {"quality.card.again", "Check again", "Kiểm lại"},
    {"quality.card.lastChecked", "Last checked %1", "Lần cuối %1"},
    {"quality.card.nothing", "There are no FLAC, WAV or AIFF songs to check.",
     "Không có bài FLAC, WAV hay AIFF để kiểm."},
    {"quality.card.pause", "Pause", "Tạm dừng"},
    {"quality.card.resume", "Resume", "Tiếp tục"},
    {"quality.card.running", "Checking %1 / %2 songs", "Đang kiểm %1 / %2 bài"},
    {"quality.card.start", "Start check", "Bắt đầu kiểm"},
    {"quality.card.startNew", "Check %1 new", "Kiểm %1 bài mới"},
    {"quality.card.unavailable", "The check is not available on this device.",
     "Kiểm tra chưa khả dụng trên thiết bị này."},
    {"quality.when.today", "today %1", "hôm nay %1"},
    {"quality.when.yesterday", "yesterday %1", "hôm qua %1"},
    // The scope picker: its title, segments, search hints, empty texts and row facts;
    // %1 and %2 are counts.
    {"quality.picker.album", "Album", "Album"},
    {"quality.picker.all", "All", "Tất cả"},
    {"quality.picker.checkedAll", "checked %1", "đã kiểm %1"},
    {"quality.picker.checkedSome", "checked %1 / %2", "đã kiểm %1 / %2"},
    {"quality.picker.folder", "Folder", "Thư mục"},
    {"quality.picker.noAlbums", "No albums have songs to check.",
     "Không có album nào có bài để kiểm."},
    {"quality.picker.noFolders", "No folders have songs to check.",
     "Không có thư mục nào có bài để kiểm."},
    {"quality.picker.noPlaylists", "No playlists have songs to check.",
     "Không có playlist nào có bài để kiểm."},
    {"quality.picker.notChecked", "not checked", "chưa kiểm"},
    {"quality.picker.nothingMatches", "Nothing matches.", "Không có kết quả phù hợp."},
    {"quality.picker.playlist", "Playlist", "Playlist"},
    {"quality.picker.searchAlbums", "Search albums…", "Tìm album…"},
    {"quality.picker.searchFolders", "Search folders…", "Tìm thư mục…"},
    {"quality.picker.searchPlaylists", "Search playlists…", "Tìm playlist…"},
    {"quality.picker.suspicious", "%1 suspicious", "%1 nghi vấn"},
    {"quality.picker.title", "Check which part?", "Kiểm tra phần nào?"},
    // The spectrogram's cut-off label in the wide layout, and what it shows to
    // accessibility services.
    {"quality.spectrum.cutoff", "Cut-off %1 kHz", "Vách cắt %1 kHz"},
    {"quality.spectrum.image", "Spectrogram of the song", "Ảnh phổ của bài hát"},
    // Verdict titles and the confidence words after them.
    {"quality.verdict.genuine", "Looks like genuine lossless", "Có vẻ là lossless thật"},
    {"quality.verdict.lossyUpconvert", "Signs of an up-convert from a lossy file",
     "Có dấu hiệu nâng từ file nén"},
    {"quality.verdict.upsampledHires", "Signs of fake hi-res", "Có dấu hiệu hi-res giả"},
    {"quality.verdict.paddedBits", "Signs of fake 24-bit", "Có dấu hiệu 24-bit giả"},
    {"quality.verdict.inconclusive", "Inconclusive", "Chưa đủ cơ sở để kết luận"},
    {"quality.confidence.high", "high confidence", "tin cậy cao"},
    {"quality.confidence.medium", "medium confidence", "tin cậy trung bình"},
    {"quality.confidence.low", "low confidence", "tin cậy thấp"},
    // The one-line summary's first part; %1 and %2 are numbers.
    {"quality.sub.genuine", "Spectrum reaches %1 kHz", "Phổ kéo dài tới %1 kHz"},
    {"quality.sub.mp3_128", "Like MP3 128 kbps or lower", "Giống MP3 128 kbps trở xuống"},
    {"quality.sub.mp3_192", "Like MP3 192 kbps", "Giống MP3 192 kbps"},
    {"quality.sub.mp3_320", "Like MP3 256–320 kbps / AAC", "Giống MP3 256–320 kbps / AAC"},
    {"quality.sub.lossy", "Like a lossy file", "Giống một file nén"},
    {"quality.sub.upsampled", "Up-sampled", "Nâng tần số lấy mẫu"},
    {"quality.sub.upsampledFrom", "Up-sampled from %1 kHz", "Nâng từ %1 kHz"},
    {"quality.sub.padded", "Only %1 of %2 bits used", "Chỉ dùng %1 / %2 bit"},
    {"quality.sub.inconclusive", "Spectrum is not clear enough", "Phổ chưa đủ rõ để đánh giá"},
    {"quality.sub.sourceLossy", "source was lossy too", "nguồn gốc cũng là file nén"},
    // The explanation of a verdict, in whole sentences.
    {"quality.why.genuine",
     "The spectrum reaches %1 kHz with no steep cut-off typical of lossy files.",
     "Phổ kéo dài đến %1 kHz và không có vách cắt dựng đứng thường thấy ở file nén."},
    {"quality.why.lossy",
     "The spectrum is cut off steeply at %1 kHz (down %2 dB within 400 Hz) throughout the "
     "track, a trace typical of MP3.",
     "Phổ bị cắt dựng đứng ở %1 kHz (giảm %2 dB trong 400 Hz) suốt bài, dấu vết thường thấy "
     "của MP3."},
    {"quality.why.lossyHoles",
     "The spectrum is cut off steeply at %1 kHz (down %2 dB within 400 Hz) throughout the "
     "track and %3% of frames have spectral holes above 16 kHz, a trace typical of MP3.",
     "Phổ bị cắt dựng đứng ở %1 kHz (giảm %2 dB trong 400 Hz) suốt bài, %3 % khung có lỗ phổ "
     "trên 16 kHz — dấu vết thường thấy của MP3."},
    {"quality.why.upsampled",
     "The file is %1 kHz but the band above about 22 kHz is almost empty, a trace of "
     "up-sampling.",
     "File %1 kHz nhưng dải trên khoảng 22 kHz gần như trống, dấu vết nâng tần số lấy mẫu."},
    {"quality.why.upsampledFrom",
     "The file is %1 kHz but the music stops where a %2 kHz recording would, a trace of "
     "up-sampling.",
     "File %1 kHz nhưng nhạc dừng ở mức của bản %2 kHz, dấu vết nâng tần số lấy mẫu."},
    {"quality.why.padded",
     "Only %1 of the %2 bits carry data; the low bits are always zero, a trace of padding a "
     "%1-bit file.",
     "Chỉ %1 trong %2 bit có dữ liệu, các bit thấp luôn bằng 0, dấu vết đệm thêm từ bản "
     "%1-bit."},
    {"quality.why.inconclusive",
     "There is little treble or the spectrum fades out naturally, so no conclusion can be "
     "drawn.",
     "Nhạc ít âm cao hoặc phổ giảm dần tự nhiên nên không thể kết luận."},
    {"quality.why.ultrasonic", "The 25–40 kHz band is only %1 dB above the quantisation floor.",
     "Dải 25–40 kHz chỉ cao hơn sàn lượng tử %1 dB."},
    {"quality.why.sourceLossy", "The source itself also looks lossy.",
     "Nguồn gốc dường như cũng là file nén."},
    // The quality page: header, scope row, list, filters, table, menu and clear dialog.
    {"quality.page.title", "Quality check", "Kiểm tra chất lượng"},
    {"quality.page.scope", "Scope", "Phạm vi"},
    {"quality.scope.library", "Entire library", "Toàn bộ thư viện"},
    {"quality.scope.album", "Album · %1", "Album · %1"},
    {"quality.scope.folder", "Folder · %1", "Thư mục · %1"},
    {"quality.scope.playlist", "Playlist · %1", "Playlist · %1"},
    {"quality.list.title", "Suspicious · %1", "Nghi vấn · %1"},
    {"quality.list.empty", "Nothing suspicious so far.", "Chưa có bài nào đáng ngờ."},
    {"quality.filter.all", "All", "Tất cả"},
    {"quality.filter.lossy", "From lossy", "Từ file nén"},
    {"quality.filter.upsampled", "Fake hi-res", "Hi-res giả"},
    {"quality.filter.padded", "Fake 24-bit", "24-bit giả"},
    {"quality.column.title", "Title", "Tên"},
    {"quality.column.result", "Result", "Kết luận"},
    {"quality.column.cutoff", "Cut-off", "Tần số cắt"},
    {"quality.column.format", "Format", "Định dạng"},
    {"quality.menu.more", "More actions", "Thêm tác vụ"},
    {"quality.menu.recheck", "Check all again", "Kiểm lại tất cả"},
    {"quality.menu.recheckSub", "Ignore old results and analyse again from scratch",
     "Bỏ qua kết quả cũ, phân tích lại từ đầu"},
    {"quality.menu.clear", "Clear checked results", "Xoá kết quả đã kiểm"},
    {"quality.menu.clearSub", "In the selected scope", "Trong phạm vi đang chọn"},
    {"quality.clear.title", "Clear checked results?", "Xoá kết quả đã kiểm?"},
    {"quality.clear.cancel", "Cancel", "Huỷ"},
    {"quality.clear.confirm", "Clear", "Xoá"},
    {"quality.phrase.library", "the whole library", "toàn bộ thư viện"},
    {"quality.phrase.album", "album %1", "album %1"},
    {"quality.phrase.folder", "folder %1", "thư mục %1"},
    {"quality.phrase.playlist", "playlist %1", "playlist %1"},
    // The summary tiles.
    {"quality.tile.genuine", "Genuine lossless", "Lossless thật"},
    {"quality.tile.lossy", "Up-converted from lossy", "Nghi nâng từ file nén"},
    {"quality.tile.upsampled", "Fake hi-res", "Hi-res giả"},
    {"quality.tile.padded", "Fake 24-bit", "24-bit giả"},
    {"quality.tile.inconclusive", "Inconclusive", "Không kết luận"},
    {"quality.tile.unsupported", "Not supported (APE…)", "Chưa hỗ trợ (APE…)"},
    // The menu item that checks an album, a folder or a playlist.
    {"quality.action.check", "Check quality", "Kiểm tra chất lượng"},
    // The short tag of a suspicious result in the page's list.
    {"quality.tag.lossy", "~Lossy", "~File nén"},
    {"quality.tag.upsampled", "Fake hi-res · %1 kHz", "Hi-res giả · %1 kHz"},
    {"quality.tag.upsampledFrom", "Fake hi-res · %1 → %2", "Hi-res giả · %1 → %2"},
    {"quality.tag.padded", "Fake %1-bit · true %2 bit", "%1-bit giả · %2 bit thật"},
    // The lossless check in the track information sheet.
    {"quality.section.analyse", "Analyse", "Phân tích"},
    {"quality.section.failed", "Could not analyse this file", "Không phân tích được tệp này"},
    {"quality.section.running", "Analysing…", "Đang phân tích…"},
    {"quality.section.title", "Lossless check", "Kiểm tra lossless"},
    {"quality.section.tryAgain", "Try again", "Thử lại"},
    {"quality.section.unavailable", "Not available on this device",
     "Chưa khả dụng trên thiết bị này"},
    {"quality.section.unchecked", "Not checked", "Chưa kiểm tra"},
    {"quality.section.unsupported", "This format is not supported yet",
     "Chưa hỗ trợ định dạng này"},
    {"quality.section.viewSpectrum", "View spectrum", "Xem phổ tần"},
    // The spectrum page of one track.
    {"quality.page.again", "Analyse again", "Phân tích lại"},
    {"quality.page.bits", "Bits actually used", "Bit thực dùng"},
    {"quality.page.caption", "Average spectrum (dB) by frequency",
     "Phổ trung bình (dB) theo tần số"},
    {"quality.page.cutoff", "Cut-off frequency", "Tần số cắt"},
    {"quality.page.gone", "This song is no longer in the library.",
     "Bài hát này không còn trong thư viện."},
    {"quality.page.holes", "Frames with spectral holes", "Khung có lỗ phổ"},
    {"quality.page.steepness", "Cut-off steepness", "Độ dốc vách cắt"},
    {"quality.spectrum.title", "Spectrum", "Phổ tần"},
    {"quality.page.whyBody",
     "The original master may have been low-passed at 20 kHz. Analog or old recordings and "
     "music with little treble look the same. High-quality AAC, Opus or MP3 V0 leave almost no "
     "trace. A genuine 96 kHz recording whose music stops around 22 kHz (only noise above) "
     "looks like an up-sampled file and may be flagged as fake hi-res.",
     "Master gốc có thể tự lọc ở 20 kHz; bản thu analog / cũ hoặc nhạc ít âm cao cũng cho phổ "
     "như vậy. AAC / Opus / MP3 V0 chất lượng cao gần như không để lại dấu vết. Bản 96 kHz thật "
     "mà nhạc chỉ tới khoảng 22 kHz (phía trên chỉ có ồn) trông giống hệt bản nâng nên có thể "
     "bị báo hi-res giả."},
    {"quality.page.whyTitle", "Why can this be wrong?", "Vì sao kết quả có thể sai?"},
};

// In "quality.card.checked" the noun agrees with the total, not with the number already done: %1 =
// 1 and %n = 12 give "Checked 1 / 12 songs", and a total of one gives "Checked 0 / 1 song".
// Swapping the two values would pick the wrong form. "quality.clearBody" stores two whole English
// sentences because more than the noun changes: "verdict and average spectrum of 1 song" becomes
// "verdicts and average spectra of 5 songs". Its %1 falls mid-sentence, where the lower-case
// "quality.phrase" texts fit: "of 5 songs in the whole library will be deleted".
constexpr CountEntry kQualityCounts[] = {
    // The progress card; %n is the count that picks the form, %1 another number.
    {"quality.card.checked", "Checked %1 / %n song", "Checked %1 / %n songs",
     "Đã kiểm %1 / %n bài"},
    {"quality.card.failed", "%n song could not be analysed", "%n songs could not be analysed",
     "%n bài không phân tích được"},
    {"quality.card.newSongs", "%n new song not checked yet", "%n new songs not checked yet",
     "%n bài mới thêm chưa kiểm"},
    {"quality.card.willCheck", "%n song will be checked", "%n songs will be checked",
     "%n bài sẽ được kiểm"},
    // A scope picker row's song count.
    {"quality.picker.songs", "%n song", "%n songs", "%n bài"},
    // Asked before the stored results of a scope are deleted; %1 is the scope's name.
    {"quality.clearBody",
     "The verdict and average spectrum of %n song in %1 will be deleted. Your music files are "
     "not affected; you can check again at any time.",
     "The verdicts and average spectra of %n songs in %1 will be deleted. Your music files are "
     "not affected; you can check again at any time.",
     "Kết luận và phổ trung bình của %n bài trong %1 sẽ bị xoá. File nhạc không bị ảnh hưởng; "
     "có thể kiểm lại bất cứ lúc nào."},
};
// clang-format on

}  // namespace

// Placeholder order has to be checked key by key. For a 24-bit file with 16 bits in use,
// "quality.sub.padded" and "quality.why.padded" take 16 then 24 ("Only 16 of 24 bits used"), while
// "quality.tag.padded" takes 24 then 16 ("Fake 24-bit · true 16 bit"). "quality.why.padded" also
// uses %1 twice, so both places must be filled. For a 96 kHz file made from 44.1 kHz,
// "quality.sub.upsampledFrom" takes only 44.1 as %1, but "quality.why.upsampledFrom" takes 96 as
// %1 and 44.1 as %2.
TextArea quality() noexcept {
    // The long texts in both tables are adjacent literals that the compiler joins, so the space at
    // the end of a piece matters: without it "throughout the " and "track" would become
    // "thetrack". A comma ends a field, and losing the one between the languages would join them
    // into one string. In "quality.why.lossyHoles" the sign after %3 is a literal percent: 12
    // gives "12% of frames" in English and "12 %" in Vietnamese. Limits such as 400 Hz, 16 kHz and
    // 25–40 kHz are fixed words, to be edited in both languages if the analysis uses others.
    return {"quality", kQualityTexts, kQualityCounts};
}

}  // namespace lumora::l10n::areas
