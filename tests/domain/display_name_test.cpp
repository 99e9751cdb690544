/*
 * Checks how a stored name override and the display settings decide which names are shown.
 * resolveName combines an original with its override into a ResolvedName, whose optional
 * alternative and reading each carry a tier. The layout functions then turn resolved names into
 * tiered segments for a detail view, a list of names or a two-line track row. The early tests
 * cover resolving alone, the detail tests run both stages, and the list and row tests build
 * ResolvedName values by hand so that only the arrangement is under test.
 */
#include "domain/display_name.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// Must match the separator the layouts emit exactly, including the space on each side of the
// middle dot.
const QString kDot = QStringLiteral(" \u00B7 ");

// The edited flag matters most here: with it a reading resolves to the user tier, without it to
// the automatic tier. The entity type, id and time are fixed because the expectations do not
// depend on them.
NameOverride over(std::optional<QString> alt, std::optional<QString> hanViet, bool edited) {
    return {
        NameEntityType::track,   QStringLiteral("tr_1"), std::move(alt), std::move(hanViet), edited,
        Instant::fromUtcMsecs(0)};
}

NameSegment seg(const QString& text, NameTier tier) {
    return {text, tier};
}

// The two settings differ only in the second field, which decides whether an unconfirmed reading
// may appear.
const DisplayNameSettings kShowAuto{DisplayNameMode::originalFirst, true};
const DisplayNameSettings kHideAuto{DisplayNameMode::originalFirst, false};

// The original passes through untouched, so its surrounding spaces are kept; trimming is expected
// only of override text.
TEST(ResolveName, NoOverrideGivesTheOriginalAlone) {
    EXPECT_EQ(resolveName(QStringLiteral(" Song "), std::nullopt, kShowAuto),
              (ResolvedName{QStringLiteral(" Song "), std::nullopt, std::nullopt}));
}

// The comparison ignores case and outer spaces, so "  sONG " counts as "Song" and would only
// repeat the original.
TEST(ResolveName, AlternativeEqualToTheOriginalApartFromCaseAndSpacesIsDropped) {
    const auto name =
        resolveName(QStringLiteral("Song"), over(QStringLiteral("  sONG "), {}, false), kShowAuto);
    EXPECT_FALSE(name.alt.has_value());
    EXPECT_FALSE(name.hanViet.has_value());
}

// With no alternative given, a visible reading fills both alt and hanViet. Hiding it must clear
// both, or the reading would still show through alt.
TEST(ResolveName, AutomaticReadingFollowsTheSetting) {
    const auto o = over({}, QStringLiteral("Dạ Khúc"), false);
    const auto hidden = resolveName(QStringLiteral("夜曲"), o, kHideAuto);
    EXPECT_FALSE(hidden.alt.has_value());
    EXPECT_FALSE(hidden.hanViet.has_value());

    const auto shown = resolveName(QStringLiteral("夜曲"), o, kShowAuto);
    const auto reading = seg(QStringLiteral("Dạ Khúc"), NameTier::automatic);
    EXPECT_EQ(shown.alt, reading);
    EXPECT_EQ(shown.hanViet, reading);
}

// The edited flag outranks the hide setting. The expected text also shows that the reading is
// trimmed before it is stored.
TEST(ResolveName, ConfirmedReadingShowsEvenWhenAutomaticOnesAreHidden) {
    const auto name =
        resolveName(QStringLiteral("夜曲"), over({}, QStringLiteral(" Dạ Khúc "), true), kHideAuto);
    EXPECT_EQ(name.hanViet, seg(QStringLiteral("Dạ Khúc"), NameTier::user));
    EXPECT_EQ(name.alt, name.hanViet);
}

TEST(LayoutDetail, ShowsAllThreeWhenAlternativeAndReadingDiffer) {
    const auto name =
        resolveName(QStringLiteral("夜曲"),
                    over(QStringLiteral("Nocturne"), QStringLiteral("Dạ Khúc"), true), kHideAuto);
    EXPECT_EQ(layoutDetail(name),
              (DetailNameLayout{seg(QStringLiteral("夜曲"), NameTier::original),
                                seg(QStringLiteral("Nocturne"), NameTier::user),
                                seg(QStringLiteral("Dạ Khúc"), NameTier::user)}));
}

// Resolving leaves the same segment in alt and hanViet, and layoutDetail drops the second copy.
TEST(LayoutDetail, ReadingStandingInForTheAlternativeIsShownOnce) {
    const auto name =
        resolveName(QStringLiteral("夜曲"), over({}, QStringLiteral("Dạ Khúc"), false), kShowAuto);
    const auto detail = layoutDetail(name);
    EXPECT_EQ(detail.alt, seg(QStringLiteral("Dạ Khúc"), NameTier::automatic));
    EXPECT_FALSE(detail.hanViet.has_value());
}

// The comma is a segment of its own in the original tier, so two names give one comma and a single
// name gives none.
TEST(LayoutNameList, JoinsWithCommasOnlyBetweenNames) {
    EXPECT_TRUE(layoutNameList({}, DisplayNameMode::originalFirst).isEmpty());
    const ResolvedName a{QStringLiteral("A"), seg(QStringLiteral("Alt"), NameTier::user), {}};
    const ResolvedName b{QStringLiteral("B"), {}, {}};
    EXPECT_EQ(layoutNameList({b}, DisplayNameMode::originalFirst),
              (NameSegments{seg(QStringLiteral("B"), NameTier::original)}));
    EXPECT_EQ(
        layoutNameList({a, b}, DisplayNameMode::originalFirst),
        (NameSegments{seg(QStringLiteral("A"), NameTier::original), seg(kDot, NameTier::original),
                      seg(QStringLiteral("Alt"), NameTier::user),
                      seg(QStringLiteral(", "), NameTier::original),
                      seg(QStringLiteral("B"), NameTier::original)}));
    // A name without an alternative falls back to its original even in altOnly, so B still
    // appears.
    EXPECT_EQ(layoutNameList({a, b}, DisplayNameMode::altOnly),
              (NameSegments{seg(QStringLiteral("Alt"), NameTier::user),
                            seg(QStringLiteral(", "), NameTier::original),
                            seg(QStringLiteral("B"), NameTier::original)}));
}

TEST(LayoutTrackRow, EachModeArrangesBothLines) {
    const ResolvedName titleWithAlt{
        QStringLiteral("T"), seg(QStringLiteral("TA"), NameTier::user), {}};
    const ResolvedName plainTitle{QStringLiteral("T"), {}, {}};
    const ResolvedName artist{
        QStringLiteral("R"), seg(QStringLiteral("RA"), NameTier::automatic), {}};
    const auto o = [](const char* t) { return seg(QString::fromUtf8(t), NameTier::original); };
    const auto dot = seg(kDot, NameTier::original);

    // originalFirst keeps each line to its own subject: the title with its alternative above, the
    // artist with its alternative below.
    EXPECT_EQ(layoutTrackRow(titleWithAlt, {artist}, {DisplayNameMode::originalFirst, true}),
              (RowNameLayout{{o("T"), dot, seg(QStringLiteral("TA"), NameTier::user)},
                             {o("R"), dot, seg(QStringLiteral("RA"), NameTier::automatic)}}));
    // altFirst moves the original title to the end of the artist line, giving "TA" above "RA · T".
    // The artist's original is left out.
    EXPECT_EQ(layoutTrackRow(titleWithAlt, {artist}, {DisplayNameMode::altFirst, true}),
              (RowNameLayout{{seg(QStringLiteral("TA"), NameTier::user)},
                             {seg(QStringLiteral("RA"), NameTier::automatic), dot, o("T")}}));
    // Without an alternative the original title already fills the first line, so it is not
    // repeated after the artist.
    EXPECT_EQ(layoutTrackRow(plainTitle, {artist}, {DisplayNameMode::altFirst, true}),
              (RowNameLayout{{o("T")}, {seg(QStringLiteral("RA"), NameTier::automatic)}}));
    EXPECT_EQ(layoutTrackRow(titleWithAlt, {artist}, {DisplayNameMode::altOnly, true}),
              (RowNameLayout{{seg(QStringLiteral("TA"), NameTier::user)},
                             {seg(QStringLiteral("RA"), NameTier::automatic)}}));
}

TEST(NameEntityType, StoredNamesRoundTrip) {
    for (auto t : {NameEntityType::track, NameEntityType::artist, NameEntityType::album})
        EXPECT_EQ(nameEntityTypeFromName(nameEntityTypeName(t)), t);
    // The lookup is case-sensitive, so a capitalised spelling gives no type instead of a near
    // match.
    EXPECT_FALSE(nameEntityTypeFromName(QStringLiteral("Track")).has_value());
}

}  // namespace
}  // namespace lumora
