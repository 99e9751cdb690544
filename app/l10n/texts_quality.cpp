#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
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
    return {"quality", {}, kQualityCounts};
}

}  // namespace lumora::l10n::areas
