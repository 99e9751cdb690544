/*
 * Checks how a resolved name becomes visible text, from single styled segments up to view models
 * that follow live data. The plain tests feed segments or overrides to free functions, mostly
 * through resolveName or trackNames, and compare the line, tooltip or detail text that comes out.
 * Much of that text is markup, so expectations usually strip it with shown() and look at the raw
 * string where colour, weight or slant matters. The fixture tests bind a watch or several models
 * to one shared source, then change overrides, settings or colours and check the new texts and how
 * many signals were raised.
 */
#include "ui/names/name_views.h"
#include "test_strings.h"
#include "ui/names/name_segments.h"
#include "ui/names/track_names.h"

#include "track_sources_fixture.h"

#include <QSignalSpy>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using test::altName;
using test::makeArtist;
using test::makeTrack;
using test::testColors;

using lumora::test::qs;

NameSegment seg(const char* text, NameTier tier) {
    return {qs(text), tier};
}

// What a styled text shows, as text.
QString shown(const QString& styled) {
    QTextDocument document;
    document.setHtml(styled);
    // No-break spaces become ordinary ones, so expected strings can be written with plain blanks
    // even where the styled text had to protect a run of them.
    return document.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
}

// Builds an override that carries a reading and no alternative name. The edited flag decides how
// the reading counts: an edited one shows regardless of the settings, an unedited one is automatic
// and shows when the second display setting is true.
NameOverride reading(NameEntityType type, const QString& id, const QString& text, bool edited) {
    NameOverride o;
    o.entityType = type;
    o.entityKey = id;
    o.hanViet = text;
    o.hanVietEdited = edited;
    return o;
}

TEST(NameSegments, TierStyles) {
    const AppColors c = testColors();
    // The three values of a NameStyle are colour, weight and italic, in that order; the positional
    // initialisers in these tests depend on it.
    EXPECT_EQ(tierStyle(c, NameTier::original), (NameStyle{c.textPrimary, 600, false}));
    EXPECT_EQ(tierStyle(c, NameTier::user), (NameStyle{c.textSecondary, 400, false}));
    EXPECT_EQ(tierStyle(c, NameTier::automatic), (NameStyle{c.accent, 400, true}));
}

TEST(NameSegments, SeparatorsSubtitlesAndTheOriginalColour) {
    const AppColors c = testColors();
    const NameStyle original{c.textPrimary, 600, false};
    const NameStyle quiet{c.textSecondary, 400, false};
    const NameStyle automatic{c.accent, 400, true};
    const QColor red(0xff, 0, 0);
    const NameSegments name{seg("Mưa", NameTier::original), nameDotSeparator(),
                            seg("Rain", NameTier::user),    nameListSeparator(),
                            seg("Vũ", NameTier::automatic), seg(", ", NameTier::user)};
    struct Case {
        const char* what;
        SpanOptions options;
        QList<NameStyle> styles;
    };
    const NameStyle userComma = quiet;  // a user segment that reads ", " is no separator
    // Just the first segment changes from case to case. As a subtitle it drops from textPrimary at
    // 600 to the quiet style; with red alone it keeps 600, and with red in a subtitle it falls to
    // 400. Separators, user and automatic segments keep their styles under every option set.
    const Case cases[] = {
        {"plain", {}, {original, quiet, quiet, quiet, automatic, userComma}},
        {"subtitle", SpanOptions::asSubtitle(), {quiet, quiet, quiet, quiet, automatic, userComma}},
        {"original colour",
         SpanOptions::withOriginalColor(red),
         {{red, 600, false}, quiet, quiet, quiet, automatic, userComma}},
        {"subtitle with colour",
         SpanOptions::withOriginalColor(red, true),
         {{red, 400, false}, quiet, quiet, quiet, automatic, userComma}},
    };
    for (const Case& t : cases)
        EXPECT_EQ(segmentStyles(c, name, t.options), t.styles) << t.what;
    // A separator is recognised by its exact text together with the original tier. The same comma
    // in the user tier is part of a name, and the dot without its trailing blank does not match
    // either.
    EXPECT_TRUE(isNameSeparator(seg(", ", NameTier::original)));
    EXPECT_FALSE(isNameSeparator(seg(", ", NameTier::user)));
    EXPECT_FALSE(isNameSeparator(seg(" ·", NameTier::original)));
}

TEST(NameSegments, StyledTextCarriesColourWeightAndSlant) {
    const AppColors c = testColors();
    const QString styled = segmentsSpan(
        c, {seg("Mưa", NameTier::original), nameDotSeparator(), seg("Vũ", NameTier::automatic)});
    // Weight 600 comes out as bold and the automatic tier as italic, while the separator gets a
    // colour alone. Its colour has eight digits because Qt writes a translucent colour with the
    // alpha value first.
    EXPECT_EQ(styled, qs("<font color=\"#111111\"><b>Mưa</b></font>"
                         "<font color=\"#80222222\"> · </font>"
                         "<font color=\"#cc8800\"><i>Vũ</i></font>"));
    EXPECT_EQ(shown(styled), qs("Mưa · Vũ"));
}

TEST(NameSegments, NamesShowAsTyped) {
    const AppColors c = testColors();
    // Each name would change if it reached the document unescaped: the first would turn bold and
    // lose its tags, runs of two or three blanks would collapse into one, and the last would
    // shrink to a single ampersand.
    const char* names[] = {"<b>x</b> & y", "AC/DC \"Live\"", "Tab\tand  two   blanks", "&amp;"};
    for (const char* name : names) {
        const QString styled = segmentsSpan(c, {seg(name, NameTier::original)});
        // A tab is the one character that does not survive as typed; it is expected to show as one
        // blank.
        EXPECT_EQ(shown(styled), qs(name).replace(QLatin1Char('\t'), QLatin1Char(' '))) << name;
        EXPECT_FALSE(styled.contains(qs("<b>x"))) << name;
    }
    EXPECT_EQ(escapeStyledText(qs("<b>x</b> & y")), qs("&lt;b&gt;x&lt;/b&gt; &amp; y"));
}

TEST(TrackNames, TooltipListsEachDistinctNameOnce) {
    const DisplayNameSettings on{DisplayNameMode::originalFirst, true};
    struct Case {
        const char* what;
        std::optional<NameOverride> override;
        const char* tooltip;
    };
    NameOverride both = altName(NameEntityType::track, qs("t"), qs("Autumn"));
    both.hanViet = qs("Thu");
    NameOverride repeat = altName(NameEntityType::track, qs("t"), qs("Thu"));
    repeat.hanViet = qs("Thu");
    // The tooltip starts with the original, then adds the alternative and the reading on lines of
    // their own, skipping a name that is already there. The comparison ignores letter case, so
    // "mùa THU" adds nothing to "Mùa thu".
    const Case cases[] = {
        {"no alternatives", std::nullopt, "Mùa thu"},
        {"alternative and reading", both, "Mùa thu\nAutumn\nThu"},
        {"the reading repeats the alternative", repeat, "Mùa thu\nThu"},
        {"alternative equal to the original",
         altName(NameEntityType::track, qs("t"), qs("mùa THU")), "Mùa thu"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(nameTooltip(resolveName(qs("Mùa thu"), t.override, on)), qs(t.tooltip)) << t.what;
}

TEST(TrackNames, DetailBlockShowsTheReadingOnlyWhenItDiffersFromTheLineAbove) {
    const AppColors c = testColors();
    struct Case {
        const char* what;
        NameOverride override;
        bool showAuto;
        const char* alt;
        const char* reading;
    };
    NameOverride altAndReading = altName(NameEntityType::track, qs("t"), qs("Autumn"));
    altAndReading.hanViet = qs("Thu");
    altAndReading.hanVietEdited = true;
    // Differs from the reading "Thu" in letter case and a trailing blank, and still counts as the
    // same name, so line two shows it and the reading line stays empty.
    NameOverride sameAsAlt = altName(NameEntityType::track, qs("t"), qs("thu "));
    sameAsAlt.hanViet = qs("Thu");
    sameAsAlt.hanVietEdited = true;
    // Line two takes the alternative if there is one, otherwise the reading moves up into it and
    // the third line is empty. A third line therefore needs both names, and they must differ. With
    // an automatic reading that the settings hide, both lines are empty.
    const Case cases[] = {
        {"alternative and reading", altAndReading, false, "Autumn", "Thu"},
        {"reading alone stands in line two",
         reading(NameEntityType::track, qs("t"), qs("Thu"), true), false, "Thu", ""},
        {"reading equal to the alternative", sameAsAlt, false, "thu", ""},
        {"automatic reading, shown", reading(NameEntityType::track, qs("t"), qs("Thu"), false),
         true, "Thu", ""},
        {"automatic reading, hidden", reading(NameEntityType::track, qs("t"), qs("Thu"), false),
         false, "", ""},
    };
    for (const Case& t : cases) {
        // The block ignores the mode.
        for (auto mode : {DisplayNameMode::originalFirst, DisplayNameMode::altOnly}) {
            const DetailNameTexts texts =
                detailNameTexts(c, resolveName(qs("Mùa thu"), t.override, {mode, t.showAuto}));
            EXPECT_EQ(shown(texts.original), qs("Mùa thu")) << t.what;
            EXPECT_EQ(shown(texts.alt), qs(t.alt)) << t.what;
            EXPECT_EQ(shown(texts.reading), qs(t.reading)) << t.what;
        }
    }
    // An automatic reading is italic in the accent colour.
    const DetailNameTexts automatic = detailNameTexts(
        c, resolveName(qs("Mùa thu"), reading(NameEntityType::track, qs("t"), qs("Thu"), false),
                       {DisplayNameMode::originalFirst, true}));
    EXPECT_TRUE(automatic.alt.contains(qs("<i>Thu</i>")));
    EXPECT_TRUE(automatic.alt.contains(c.accent.name()));
}

TEST(TrackNames, AltFirstMovesTheStoredTitleAfterTheArtists) {
    const AppColors c = testColors();
    NameOverrideMap overrides;
    // The key pairs id and entity type. Neither artist has an entry, so both keep their stored
    // names on line two.
    overrides.insert(NameKey{qs("t"), NameEntityType::track},
                     altName(NameEntityType::track, qs("t"), qs("Autumn")));
    const TrackNames names =
        trackNames(makeTrack(qs("t"), qs("Mùa thu"), {qs("a1"), qs("a2")}),
                   {makeArtist(qs("a1"), qs("Hà")), makeArtist(qs("a2"), qs("Lan"))}, overrides,
                   {DisplayNameMode::altFirst, false});
    EXPECT_EQ(shown(titleLineText(c, names, false)), qs("Autumn"));
    EXPECT_EQ(shown(artistsLineText(c, names)), qs("Hà, Lan · Mùa thu"));
    // On line 2 (a subtitle) the stored title does not stand out; highlighted line 1 does.
    EXPECT_FALSE(artistsLineText(c, names).contains(qs("<b>")));
    // With no overrides the title line is the stored title alone. Passing true for the highlight
    // changes its colour to primary and leaves the text as it was.
    EXPECT_EQ(shown(titleLineText(c, trackNames(makeTrack(qs("x"), qs("X")), {}, {}, {}), true)),
              qs("X"));
    EXPECT_TRUE(titleLineText(c, trackNames(makeTrack(qs("x"), qs("X")), {}, {}, {}), true)
                    .contains(c.primary.name()));
}

// Holds one source with a track by two artists and a second track used for unrelated overrides; no
// override is set here, so each test starts from stored names. Watches and models are locals of
// the test bodies and are destroyed before src_, which they are bound to.
class NameViewsTest : public ::testing::Test {
protected:
    NameViewsTest() {
        src_.add(makeArtist(qs("ar_1"), qs("Hà")));
        src_.add(makeArtist(qs("ar_2"), qs("Lan")));
        src_.add(makeTrack(qs("tr_1"), qs("Mùa thu"), {qs("ar_1"), qs("ar_2")}));
        src_.add(makeTrack(qs("tr_2"), qs("Other")));
    }
    test::TrackSources src_;
};

TEST_F(NameViewsTest, AWatchedNameIgnoresOtherEntitiesOverrides) {
    const std::unique_ptr<ResolvedNameWatch> watch =
        watchResolvedName(src_.view(), NameEntityType::track, qs("tr_1"), qs("Mùa thu"));
    // The spy is attached after the watch exists, so the counts below cover later changes and not
    // the first resolution.
    QSignalSpy changed(watch.get(), &ResolvedNameWatch::changed);
    src_.setOverride(altName(NameEntityType::track, qs("tr_2"), qs("Khác")));
    // Shares the id of the watched track but not its type, which proves that both parts of the key
    // must match before the watch signals.
    src_.setOverride(altName(NameEntityType::artist, qs("tr_1"), qs("Same key, other type")));
    EXPECT_EQ(changed.count(), 0);
    // Settings that change nothing of this name notify nobody either.
    src_.names.set({DisplayNameMode::altOnly, false});
    EXPECT_EQ(changed.count(), 0);

    src_.setOverride(altName(NameEntityType::track, qs("tr_1"), qs("Autumn")));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(watch->value().alt.has_value());
    EXPECT_EQ(watch->value().alt->text, qs("Autumn"));
    // Replaces the track's whole override rather than merging into it, so "Autumn" disappears
    // because this one has no alternative.
    src_.setOverride(reading(NameEntityType::track, qs("tr_1"), qs("Thu"), false));
    EXPECT_EQ(changed.count(), 2);  // the alternative went, an unshown reading came
    src_.names.set({DisplayNameMode::altOnly, true});
    EXPECT_EQ(changed.count(), 3);  // now the reading shows
}

TEST_F(NameViewsTest, NameViewModelsFollowOverridesSettingsAndColours) {
    TrackNameLinesModel lines;
    lines.setTrackId(qs("tr_1"));
    EntityNameModel entity;
    entity.setEntityType(qs("artist"));
    entity.setEntityId(qs("ar_1"));
    entity.setOriginalName(qs("Hà"));
    ArtistNamesModel artists;
    // The middle id has no artist in the source. It is left out together with its separator,
    // giving "Hà, Lan" with no gap.
    artists.setArtistIds({qs("ar_1"), qs("ar_missing"), qs("ar_2")});
    NameDetailModel detail;
    detail.setTrackId(qs("tr_1"));
    detail.setTitle(qs("Mùa thu"));
    // Ids are set before binding here, so the first texts are ready right after bind. Setters also
    // work on a bound model, as the highlight and track id changes at the end show.
    for (NameViewModel* m :
         std::initializer_list<NameViewModel*>{&lines, &entity, &artists, &detail})
        m->bind(src_.view());

    // Before overrides load, every name is its stored one.
    EXPECT_EQ(shown(lines.titleText()), qs("Mùa thu"));
    EXPECT_EQ(shown(lines.artistsText()), qs("Hà, Lan"));
    EXPECT_EQ(lines.tooltipText(), qs("Mùa thu"));
    EXPECT_EQ(shown(entity.text()), qs("Hà"));
    EXPECT_EQ(shown(artists.text()), qs("Hà, Lan"));
    EXPECT_EQ(shown(detail.originalText()), qs("Mùa thu"));
    EXPECT_EQ(detail.altText(), QString());

    QSignalSpy linesChanged(&lines, &TrackNameLinesModel::textsChanged);
    QSignalSpy entityChanged(&entity, &EntityNameModel::textChanged);
    QSignalSpy detailChanged(&detail, &NameDetailModel::textsChanged);
    // One artist override has to reach three models: the track's artists line, the single entity
    // and the artist list. The detail model follows the track and must stay silent.
    src_.setOverride(altName(NameEntityType::artist, qs("ar_1"), qs("Ha")));
    EXPECT_EQ(shown(lines.artistsText()), qs("Hà · Ha, Lan"));
    EXPECT_EQ(shown(entity.text()), qs("Hà · Ha"));
    EXPECT_EQ(shown(artists.text()), qs("Hà · Ha, Lan"));
    EXPECT_EQ(detailChanged.count(), 0);  // another entity's override
    src_.setOverride(altName(NameEntityType::track, qs("tr_1"), qs("Autumn")));
    EXPECT_EQ(shown(lines.titleText()), qs("Mùa thu · Autumn"));
    EXPECT_EQ(shown(detail.altText()), qs("Autumn"));
    // The single signal is from the artist override; the track override that followed added none.
    EXPECT_EQ(entityChanged.count(), 1);

    src_.names.set({DisplayNameMode::altOnly, false});
    EXPECT_EQ(shown(lines.titleText()), qs("Autumn"));
    EXPECT_EQ(shown(entity.text()), qs("Ha"));
    EXPECT_EQ(shown(detail.originalText()), qs("Mùa thu"));  // the block ignores the mode

    // Overrides and the mode change have already raised signals, so the count is taken relative to
    // this point. A colour change must raise exactly one more, although it affects both lines.
    const int before = linesChanged.count();
    AppColors colors = testColors();
    colors.textSecondary = QColor(0x33, 0x44, 0x55);
    src_.colors.set(colors);
    EXPECT_EQ(linesChanged.count(), before + 1);
    EXPECT_TRUE(lines.artistsText().contains(qs("#334455")));

    // Returns to originalFirst so the title line shows the stored title again. The primary colour
    // still equals the one in testColors(), because the change above touched textSecondary alone.
    src_.names.set({DisplayNameMode::originalFirst, false});
    lines.setHighlighted(true);
    EXPECT_TRUE(lines.titleText().contains(testColors().primary.name()));
    // An id with no track in the source empties the title instead of leaving the previous track's
    // text behind.
    lines.setTrackId(qs("tr_gone"));
    EXPECT_EQ(lines.titleText(), QString());
}

}  // namespace
}  // namespace lumora::ui
