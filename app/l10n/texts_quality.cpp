#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kQualityTexts[] = {
    // The remaining time of a running check; %1 and %2 are whole numbers.
    {"quality.eta.hours", "about %1 h %2 min left", "còn ~%1 giờ %2 phút"},
    {"quality.eta.minutes", "about %1 min left", "còn ~%1 phút"},
    {"quality.eta.seconds", "about %1 s left", "còn ~%1 giây"},
};

constexpr CountEntry kQualityCounts[] = {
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

TextArea quality() noexcept {
    return {"quality", kQualityTexts, kQualityCounts};
}

}  // namespace lumora::l10n::areas
