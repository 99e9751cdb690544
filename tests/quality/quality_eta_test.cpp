// The remaining-time text of a running check, at the edges of each unit.
#include "ui/formats/quality_eta.h"

#include "test_strings.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using test::qs;

// Seconds are cut down and never fall below 1, so 0 and 400 ms read "1 s" and 59.999999 s reads
// "59 s". From 60 s on, minutes round up: 61 s gives 2 min, and 3541 s gives 60 min, which is
// shown as 1 h 0 min. Hours are not folded into days: 25 h 30 s is 1501 min, so 25 h 1 min.
TEST(QualityEtaText, EachUnitAtItsEdgesInBothLanguages) {
    const struct {
        std::chrono::microseconds eta;
        const char* en;
        const char* vi;
    } cases[] = {
        {400ms, "about 1 s left", "còn ~1 giây"},
        {0us, "about 1 s left", "còn ~1 giây"},
        {59s, "about 59 s left", "còn ~59 giây"},
        {59999999us, "about 59 s left", "còn ~59 giây"},
        {60s, "about 1 min left", "còn ~1 phút"},
        {61s, "about 2 min left", "còn ~2 phút"},
        {3540s, "about 59 min left", "còn ~59 phút"},
        {3541s, "about 1 h 0 min left", "còn ~1 giờ 0 phút"},
        {3599s, "about 1 h 0 min left", "còn ~1 giờ 0 phút"},
        {3601s, "about 1 h 1 min left", "còn ~1 giờ 1 phút"},
        {25h + 30s, "about 25 h 1 min left", "còn ~25 giờ 1 phút"},
    };
    const l10n::AppLocalizations english(l10n::Language::english);
    const l10n::AppLocalizations vietnamese(l10n::Language::vietnamese);
    for (const auto& c : cases) {
        // The raw microsecond count names the failing row.
        SCOPED_TRACE(c.eta.count());
        EXPECT_EQ(qualityEtaText(english, c.eta), qs(c.en));
        EXPECT_EQ(qualityEtaText(vietnamese, c.eta), qs(c.vi));
    }
}

}  // namespace
}  // namespace lumora::ui
