#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The listening statistics and the product page.
// clang-format off
constexpr TextEntry kStatsTexts[] = {
    {"stats.title", "Listening stats", "Thống kê nghe"},
};

constexpr CountEntry kStatsCounts[] = {
    {"stats.plays", "%n play", "%n plays", "%n lượt"},
};
// clang-format on

}  // namespace

TextArea stats() noexcept {
    return {"stats", kStatsTexts, kStatsCounts};
}

}  // namespace lumora::l10n::areas
