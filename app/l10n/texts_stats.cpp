#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The listening statistics and the product page. "%1" in the average lines marks
// where the bold average goes.
// clang-format off
constexpr TextEntry kStatsTexts[] = {
    {"stats.title", "Listening stats", "Thống kê nghe"},
    {"stats.all", "All", "Tất cả"},
    {"stats.chip.week", "Week", "Tuần"},
    {"stats.chip.month", "Month", "Tháng"},
    {"stats.chip.year", "Year", "Năm"},
    {"stats.chip.all", "All", "Tất cả"},
    {"stats.previousPeriod", "Previous period", "Kỳ trước"},
    {"stats.nextPeriod", "Next period", "Kỳ sau"},
    {"stats.inline.week", "the week of %1", "tuần %1"},
    {"stats.inline.year", "%1", "năm %1"},
    {"stats.previous.week", "last week", "tuần trước"},
    {"stats.previous.month", "last month", "tháng trước"},
    {"stats.delta.up", "↑ %1% vs %2", "↑ %1% so với %2"},
    {"stats.delta.down", "↓ %1% vs %2", "↓ %1% so với %2"},
    {"stats.unit.hours", "h", "giờ"},
    {"stats.unit.minutes", "min", "phút"},
    {"stats.weekdays", "Mon,Tue,Wed,Thu,Fri,Sat,Sun", "T2,T3,T4,T5,T6,T7,CN"},
    {"stats.timeline.day", "Hours listened per day", "Giờ nghe mỗi ngày"},
    {"stats.timeline.month", "Hours listened per month", "Giờ nghe mỗi tháng"},
    {"stats.timeline.year", "Hours listened per year", "Giờ nghe mỗi năm"},
    {"stats.average.day", "Avg %1/day", "TB %1/ngày"},
    {"stats.average.month", "Avg %1/month", "TB %1/tháng"},
    {"stats.average.year", "Avg %1/year", "TB %1/năm"},
    {"stats.hours.title", "Time of day", "Giờ hay nghe"},
    {"stats.hours.peak", "Peak ", "Nhiều nhất "},
    {"stats.hours.range", "%1–%2 h", "%1 – %2 giờ"},
    {"stats.hours.end", "24 h", "24 giờ"},
    {"stats.note.untimed", "Some older plays have no listening time, so the total time is lower than the real one.", "Một số lượt nghe cũ không có giờ nghe nên tổng giờ thấp hơn thực tế."},
    {"stats.note.since", "Listening time has been recorded since %1. Before that only play counts exist, so the total time is lower than the real one.", "Giờ nghe được ghi từ %1. Trước đó chỉ có số lượt nghe nên tổng giờ thấp hơn thực tế."},
    {"stats.empty.all", "No plays yet", "Chưa có lượt nghe nào"},
    {"stats.empty.period", "No plays in %1", "Chưa có lượt nghe trong %1"},
    {"stats.empty.rule", "A play counts after 30 seconds or more.", "Nghe từ 30 giây trở lên mới tính là một lượt."},
    {"stats.topTracks", "Most played tracks", "Bài nghe nhiều nhất"},
    {"stats.artists", "Artists", "Ca sĩ"},
    {"stats.albums", "Albums", "Album"},
    {"stats.showAll", "Show all", "Xem tất cả"},
    {"stats.playContext", "Listening stats", "Thống kê nghe"},
    {"lum.title", "Lum", "Lum"},
    {"lum.settings", "Settings", "Cài đặt"},
    {"lum.stats.idle", "Listening hours, most played songs and artists", "Giờ nghe, bài và ca sĩ nghe nhiều nhất"},
    {"lum.stats.week", "This week: %1", "Tuần này: %1"},
    {"lum.quality", "Quality check", "Kiểm tra chất lượng"},
    {"lum.quality.subtitle", "Find lossless files that are not really lossless", "Tìm file lossless không thật sự lossless"},
};

constexpr CountEntry kStatsCounts[] = {
    {"stats.plays", "%n play", "%n plays", "%n lượt"},
    {"stats.tracks", "%n track", "%n tracks", "%n bài"},
    {"stats.artistCount", "%n artist", "%n artists", "%n ca sĩ"},
};
// clang-format on

}  // namespace

TextArea stats() noexcept {
    return {"stats", kStatsTexts, kStatsCounts};
}

}  // namespace lumora::l10n::areas
