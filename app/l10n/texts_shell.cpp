#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kTexts[] = {
    // Navigation destinations, in the order of the tabs.
    {"shell.nav.home", "Home", "Trang chủ"},
    {"shell.nav.search", "Search", "Tìm kiếm"},
    {"shell.nav.library", "Library", "Thư viện"},
    {"shell.nav.lum", "Lum", "Lum"},
    // A location that matches no page, or a page whose item is gone.
    {"page.notFound.title", "Page not found", "Không tìm thấy trang"},
    {"page.notFound.body", "The page you are looking for does not exist.",
     "Trang bạn tìm không tồn tại."},
};
// clang-format on

}  // namespace

TextArea shell() noexcept {
    return {"shell", kTexts, {}};
}

}  // namespace lumora::l10n::areas
