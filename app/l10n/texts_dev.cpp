#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The developer pages speak English in both languages; their counts still take the
// English plural rule.
// clang-format off
constexpr CountEntry kDevCounts[] = {
    {"dev.log.lines", "%n line", "%n lines", "%n lines"},
    {"dev.log.copied", "Copied %n line", "Copied %n lines", "Copied %n lines"},
};
// clang-format on

}  // namespace

TextArea dev() noexcept {
    return {"dev", {}, kDevCounts};
}

}  // namespace lumora::l10n::areas
