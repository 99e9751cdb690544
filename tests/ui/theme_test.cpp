/*
 * Drives a Theme built on in-memory settings, a desktop set by hand and a manual clock, and checks
 * what it shows at chosen moments. A change of mode, palette or transparency sets a target at
 * once, and frames then carry the colours to it over 200 ms; under reduced motion they jump there.
 * Fonts and text scale change without such a transition. Expected colours are built straight from
 * the palettes, apart from the Theme under test. Each test calls make() before it touches the
 * theme, since the fixture starts with none.
 */
#include "ui/theme/theme.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"

#include "color_compare.h"
#include "manual_clock.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using settings::SettingRow;
using test::sameColor;

const BrandPaletteSet& set(const char* id) {
    return paletteSetOrDefault(QString::fromLatin1(id));
}

// The expected value for a palette, brightness and transparency t, made without a Theme, so that a
// mistake in how Theme picks or blends its inputs shows up as a difference.
AppColors colorsOf(const char* id, Brightness b, double t) {
    const BrandPaletteSet& s = set(id);
    return AppColors::fromPalette(b == Brightness::dark ? s.dark : s.light, b, t);
}

::testing::AssertionResult sameColors(const AppColors& a, const AppColors& b) {
    // The pairs are listed by hand: a colour added to AppColors is not compared here until it gets
    // a line of its own.
    const std::pair<QColor, QColor> pairs[] = {
        {a.primary, b.primary},
        {a.onPrimary, b.onPrimary},
        {a.background, b.background},
        {a.surface, b.surface},
        {a.surfaceHigh, b.surfaceHigh},
        {a.surfaceHighest, b.surfaceHighest},
        {a.textPrimary, b.textPrimary},
        {a.textSecondary, b.textSecondary},
        {a.accent, b.accent},
        {a.divider, b.divider},
        {a.error, b.error},
        {a.hoverOverlay, b.hoverOverlay},
        {a.pressedOverlay, b.pressedOverlay},
        {a.backgroundOpaque, b.backgroundOpaque},
        {a.surfaceHighOpaque, b.surfaceHighOpaque},
    };
    // Stops at the first pair that differs and hands back its message. The small tolerance lets
    // blended colours match in spite of rounding; tests that need the exact end state compare with
    // == instead.
    for (const auto& [x, y] : pairs)
        if (auto same = sameColor(x, y, 1e-4); !same)
            return same;
    if (std::abs(a.transparency - b.transparency) > 1e-9)
        return ::testing::AssertionFailure()
               << "transparency " << a.transparency << " is not " << b.transparency;
    return ::testing::AssertionSuccess();
}

class ThemeTest : public ::testing::Test {
protected:
    // Builds from the bottom up, as each object is given the ones made before it: store, state,
    // selected palette, theme. Values passed in are in the store before the theme exists, so they
    // count as its starting point and not as a change.
    void make(settings::TypedPreferenceStore::Values stored = {}) {
        store = std::make_unique<settings::MemoryPreferenceStore>(
            settings::settingsAllowList(settings::defaultSettingsRegistry()), std::move(stored));
        state = std::make_unique<settings::SettingsState>(*store);
        palette = std::make_unique<settings::SelectedPalette>(state->notifier(SettingRow::palette));
        theme = std::make_unique<Theme>(*state, *palette, desktop, frames);
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    void setSetting(SettingRow row, settings::SettingValue value) {
        ASSERT_TRUE(state->notifier(row).set(value).ok());
    }

    // Replaces all three desktop values together, so arguments left out go back to animations on
    // and a scale of 1.0.
    void setDesktop(ColorScheme scheme, bool animations = true, double scale = 1.0) {
        desktop.set({scheme, animations, scale});
    }

    // A frame at exactly elapsed since the clock's start.
    void frameAt(std::chrono::milliseconds elapsed) {
        // Times count from the clock's start, not from the last frame: frameAt(50ms) and then
        // frameAt(100ms) advances by 50 twice. Calls must therefore go forward in time. The frame
        // timer beats every 16 ms and would pass 100 ms by, with beats at 96 and 112, so the tick
        // below makes a frame at the exact moment.
        clock.advance(elapsed -
                      std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed()));
        frames.tick();
    }

    // Members are destroyed in reverse order, so the theme goes first and the clock last, each
    // object before those it was built on. The clock must also stand above frames, which is
    // constructed from it.
    player::test::ManualClock clock;
    FrameClock frames{clock};
    DesktopSettings desktop;
    std::unique_ptr<settings::MemoryPreferenceStore> store;
    std::unique_ptr<settings::SettingsState> state;
    std::unique_ptr<settings::SelectedPalette> palette;
    std::unique_ptr<Theme> theme;
};

TEST_F(ThemeTest, StartsFromTheSettingsAtOnce) {
    make();
    EXPECT_TRUE(theme->dark());
    EXPECT_EQ(theme->paletteId(), QStringLiteral("sea_chart"));
    EXPECT_TRUE(sameColors(theme->colors(), colorsOf("sea_chart", Brightness::dark, 0.0)));
    EXPECT_FALSE(theme->transitioning());
    EXPECT_EQ(theme->fontFamily(), QStringLiteral("Be Vietnam Pro"));
    EXPECT_EQ(theme->text()->bodyMedium().font.family(), QStringLiteral("Be Vietnam Pro"));
    EXPECT_EQ(theme->background(), theme->colors().background);
    EXPECT_FALSE(theme->reducedMotion());
    EXPECT_EQ(theme->crossFadeDuration(), 250);
    EXPECT_EQ(theme->fadeDuration(), 200);

    // The old theme goes before make() replaces the state and the palette it was built on.
    theme.reset();
    make({{QStringLiteral("settings.paletteId"), QStringLiteral("ink_gold")},
          {QStringLiteral("settings.themeMode"), QStringLiteral("light")},
          {QStringLiteral("settings.bgTransparency"), 0.25}});
    EXPECT_FALSE(theme->dark());
    EXPECT_EQ(theme->paletteId(), QStringLiteral("ink_gold"));
    EXPECT_TRUE(sameColors(theme->colors(), colorsOf("ink_gold", Brightness::light, 0.25)));
    EXPECT_DOUBLE_EQ(theme->transparency(), 0.25);
}

// The id falls back together with the colours: paletteId() gives the palette in use, not the
// unknown text found in the store.
TEST_F(ThemeTest, AnUnknownStoredPaletteShowsNightSeaChart) {
    make({{QStringLiteral("settings.paletteId"), QStringLiteral("sunset")}});
    EXPECT_EQ(theme->paletteId(), QStringLiteral("sea_chart"));
    EXPECT_TRUE(sameColors(theme->colors(), colorsOf("sea_chart", Brightness::dark, 0.0)));
}

TEST_F(ThemeTest, OnlyTheSystemModeFollowsTheDesktop) {
    struct Case {
        const char* mode;
        ColorScheme desktop;
        bool dark;
    };
    // The dark and light modes are paired with desktops that would suggest otherwise. In system
    // mode a desktop with no preference counts as light.
    const Case cases[] = {
        {"dark", ColorScheme::preferLight, true},     {"dark", ColorScheme::noPreference, true},
        {"light", ColorScheme::preferDark, false},    {"system", ColorScheme::preferDark, true},
        {"system", ColorScheme::noPreference, false}, {"system", ColorScheme::preferLight, false},
    };
    make();
    setDesktop(ColorScheme::noPreference, false);  // no animation: look at the end state
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << static_cast<int>(c.desktop));
        setSetting(SettingRow::themeMode, QString::fromLatin1(c.mode));
        setDesktop(c.desktop, false);
        EXPECT_EQ(theme->dark(), c.dark);
        EXPECT_TRUE(
            sameColors(theme->colors(),
                       colorsOf("sea_chart", c.dark ? Brightness::dark : Brightness::light, 0.0)));
    }
}

// Two settings changed before the first frame share one transition: both start from the same
// colours at 0 ms and run for 200 ms, so 50 ms is a quarter of the way and 100 ms is half.
TEST_F(ThemeTest, ModeAndTransparencyMoveTogetherHalfwayAt100Ms) {
    make();
    const AppColors from = colorsOf("sea_chart", Brightness::dark, 0.0);
    const AppColors to = colorsOf("sea_chart", Brightness::light, 0.6);
    QSignalSpy colorsChanged(theme.get(), &Theme::colorsChanged);
    QSignalSpy darkChanged(theme.get(), &Theme::darkChanged);

    setSetting(SettingRow::themeMode, QStringLiteral("light"));
    setSetting(SettingRow::bgTransparency, 0.6);
    // The mode switches at once, and its signal comes once, while the colours have yet to move.
    // look() likewise already holds the target that colors() is on its way to.
    EXPECT_EQ(darkChanged.count(), 1);
    EXPECT_FALSE(theme->dark());
    EXPECT_TRUE(theme->transitioning());
    EXPECT_TRUE(sameColors(theme->colors(), from));  // nothing moves before a frame
    EXPECT_TRUE(sameColors(theme->look().colors, to));

    frameAt(50ms);
    EXPECT_TRUE(sameColors(theme->colors(), from.lerp(to, 0.25)));
    frameAt(100ms);
    EXPECT_TRUE(sameColors(theme->colors(), from.lerp(to, 0.5)));
    // Transparency is blended like the colours: halfway from 0 to 0.6 is 0.3.
    EXPECT_NEAR(theme->transparency(), 0.3, 1e-9);
    EXPECT_TRUE(sameColor(theme->text()->bodyMedium().color, from.lerp(to, 0.5).textPrimary));
    EXPECT_TRUE(frames.running());

    frameAt(200ms);
    EXPECT_TRUE(sameColors(theme->colors(), to));
    // Stricter than the line above: the last frame must leave the target itself, with no rounding
    // from the blend.
    EXPECT_EQ(theme->colors(), to);
    EXPECT_FALSE(theme->transitioning());
    EXPECT_FALSE(frames.running());
    // One emission for each of the three frames made by hand is the least to expect, as the timer
    // may add its own. Once the change has ended, a further 100 ms must add none.
    const qsizetype emitted = colorsChanged.count();
    EXPECT_GE(emitted, 3);
    clock.advance(100ms);
    EXPECT_EQ(colorsChanged.count(), emitted);
}

// No tick is made by hand here. The beats at 16 ms steps pass 192 ms and the one at 208 ms ends
// the change, well inside the 250 ms. The palette's id, unlike its colours, is new from the start.
TEST_F(ThemeTest, TheFrameTimerAloneFinishesTheChange) {
    make();
    QSignalSpy paletteChanged(theme.get(), &Theme::paletteChanged);
    setSetting(SettingRow::palette, QStringLiteral("neon_lilac"));
    EXPECT_EQ(paletteChanged.count(), 1);
    EXPECT_EQ(theme->paletteId(), QStringLiteral("neon_lilac"));
    clock.advance(250ms);  // frames every 16 ms; the first at or past 200 ms ends it
    EXPECT_EQ(theme->colors(), colorsOf("neon_lilac", Brightness::dark, 0.0));
    EXPECT_FALSE(theme->transitioning());
    EXPECT_FALSE(frames.running());
}

TEST_F(ThemeTest, ChangesAtOnceUnderReducedMotion) {
    make();
    QSignalSpy motion(theme.get(), &Theme::reducedMotionChanged);
    setDesktop(ColorScheme::noPreference, false);
    EXPECT_TRUE(theme->reducedMotion());
    EXPECT_EQ(theme->crossFadeDuration(), 0);
    EXPECT_EQ(theme->fadeDuration(), 0);
    // Only the two fade durations drop to 0. themeDuration() keeps its 200, so it cannot be used
    // to tell whether motion is reduced.
    EXPECT_EQ(theme->themeDuration(), 200);
    EXPECT_EQ(motion.count(), 1);

    setSetting(SettingRow::palette, QStringLiteral("meadow_oak"));
    setSetting(SettingRow::bgTransparency, 0.5);
    // Still dark although the desktop states no preference: the default mode does not follow the
    // desktop. With no transition started, nothing subscribes to the frame clock either.
    EXPECT_EQ(theme->colors(), colorsOf("meadow_oak", Brightness::dark, 0.5));
    EXPECT_FALSE(theme->transitioning());
    EXPECT_EQ(frames.subscriberCount(), 0);
}

TEST_F(ThemeTest, ReducedMotionMidwayEndsTheChangeAtOnce) {
    make();
    setSetting(SettingRow::themeMode, QStringLiteral("light"));
    // 60 of 200 ms is 30 percent of the way. Turning animations off then finishes the change
    // inside the call, with no further frame.
    frameAt(60ms);
    ASSERT_TRUE(theme->transitioning());
    setDesktop(ColorScheme::noPreference, false);
    EXPECT_FALSE(theme->transitioning());
    EXPECT_EQ(theme->colors(), colorsOf("sea_chart", Brightness::light, 0.0));
}

TEST_F(ThemeTest, AChangeMidwayStartsFromWhereTheColoursStand) {
    make();
    const AppColors dark = colorsOf("sea_chart", Brightness::dark, 0.0);
    const AppColors light = colorsOf("sea_chart", Brightness::light, 0.0);
    setSetting(SettingRow::themeMode, QStringLiteral("light"));
    frameAt(100ms);
    const AppColors midway = dark.lerp(light, 0.5);
    ASSERT_TRUE(sameColors(theme->colors(), midway));

    // The new change takes the blended colours of this moment as its start and gets a full 200 ms
    // of its own, from 100 to 300 ms. Starting from the dark or the light palette instead would
    // make the colours jump.
    setSetting(SettingRow::palette, QStringLiteral("cinnabar"));
    const AppColors target = colorsOf("cinnabar", Brightness::light, 0.0);
    frameAt(200ms);  // 100 ms into the new change
    EXPECT_TRUE(sameColors(theme->colors(), midway.lerp(target, 0.5)));
    frameAt(300ms);
    EXPECT_EQ(theme->colors(), target);
}

TEST_F(ThemeTest, TheFontSettingPicksTheFamilyAtOnce) {
    make();
    QSignalSpy fontChanged(theme.get(), &Theme::fontChanged);
    QSignalSpy colorsChanged(theme.get(), &Theme::colorsChanged);
    setSetting(SettingRow::appFont, QStringLiteral("system"));
    EXPECT_EQ(fontChanged.count(), 1);
    // The family is no part of the colour transition, so colorsChanged stays silent and no frame
    // is needed. Both text() and listText() must take the new family.
    EXPECT_EQ(colorsChanged.count(), 0);
    EXPECT_FALSE(theme->transitioning());
    const QString system = QGuiApplication::font().family();
    EXPECT_EQ(theme->fontFamily(), system);
    EXPECT_EQ(theme->text()->titleLarge().font.family(), system);
    EXPECT_EQ(theme->listText()->bodySmall().font.family(), system);

    setSetting(SettingRow::appFont, QStringLiteral("brand"));
    EXPECT_EQ(theme->fontFamily(), QStringLiteral("Be Vietnam Pro"));
    EXPECT_EQ(theme->text()->titleLarge().font.family(), QStringLiteral("Be Vietnam Pro"));
}

TEST_F(ThemeTest, TextFollowsTheDesktopScaleAndListsStopAt1Point3) {
    make();
    QSignalSpy scaleChanged(theme.get(), &Theme::textScaleChanged);
    struct Case {
        double desktop;
        double list;
        double row;
        double search;
        double libraryRow;
        double miniPlayer;
        double sidebarItem;
        double albumRow;
        double sleepTimerChipText;
        double queueSectionTitle;
        double bodyMedium;
        double listBodyMedium;
    };
    // The list scale is min(desktop, 1.3), and most extents grow by it but never below their base:
    // at 2.0 a row is 62 * 1.3 = 80.6, at 0.8 it stays 62. The sidebar item does shrink, 40 * 0.8
    // = 32. The chip's text has whole sizes, 16 and 10, where the queue title has 16.9 and 10.4.
    const Case cases[] = {
        {2.0, 1.3, 80.6, 52.0, 72.8, 72.8, 52.0, 72.8, 16.0, 16.9, 29.0, 18.85},
        {1.0, 1.0, 62.0, 40.0, 56.0, 56.0, 40.0, 56.0, 13.0, 13.0, 14.5, 14.5},
        // Rows keep their height while text shrinks; the sidebar's destinations shrink too.
        {0.8, 0.8, 62.0, 40.0, 56.0, 56.0, 32.0, 56.0, 10.0, 10.4, 11.6, 11.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        setDesktop(ColorScheme::noPreference, true, c.desktop);
        EXPECT_DOUBLE_EQ(theme->textScale(), c.desktop);
        EXPECT_DOUBLE_EQ(theme->listTextScaler(), c.list);
        EXPECT_NEAR(theme->listRowExtent(), c.row, 1e-9);
        EXPECT_NEAR(theme->searchFieldHeight(), c.search, 1e-9);
        EXPECT_NEAR(theme->libraryRowExtent(), c.libraryRow, 1e-9);
        EXPECT_NEAR(theme->miniPlayerExtent(), c.miniPlayer, 1e-9);
        EXPECT_NEAR(theme->sidebarItemExtent(), c.sidebarItem, 1e-9);
        EXPECT_NEAR(theme->albumRowExtent(), c.albumRow, 1e-9);
        EXPECT_NEAR(theme->sleepTimerChipTextSize(), c.sleepTimerChipText, 1e-9);
        EXPECT_NEAR(theme->queueSectionTitleSize(), c.queueSectionTitle, 1e-9);
        EXPECT_NEAR(theme->text()->bodyMedium().size, c.bodyMedium, 1e-9);
        EXPECT_NEAR(theme->listText()->bodyMedium().size, c.listBodyMedium, 1e-9);
        EXPECT_DOUBLE_EQ(theme->listText()->scale(), c.list);
    }
    // 2.0, 1.0 and 0.8 each differ from the scale before them, so each gives one signal. With 1.0
    // first there would be no change to report for it.
    EXPECT_EQ(scaleChanged.count(), 3);
    EXPECT_FALSE(theme->transitioning());  // the colours did not change
}

// 600 and 1024 belong to the wider class. Widths are not rounded first: 1023.5 is still a tablet
// and 599.5 still mobile.
TEST_F(ThemeTest, WindowClassesForQml) {
    make();
    EXPECT_EQ(theme->screenSizeFor(1024), Theme::Desktop);
    EXPECT_EQ(theme->screenSizeFor(1023.5), Theme::Tablet);
    EXPECT_EQ(theme->screenSizeFor(600), Theme::Tablet);
    EXPECT_EQ(theme->screenSizeFor(599.5), Theme::Mobile);
}

// These colours are a token with a fixed alpha, so they follow the palette by themselves. The
// barrier is the exception: black at 0.45 whatever the theme.
TEST_F(ThemeTest, ControlColoursDeriveFromTheTokens) {
    make();
    EXPECT_TRUE(sameColor(theme->sliderInactive(), withAlpha(theme->textPrimary(), 0.22)));
    EXPECT_TRUE(sameColor(theme->scrollBarThumb(), withAlpha(theme->textSecondary(), 0.4)));
    EXPECT_TRUE(sameColor(theme->navigationIndicator(), withAlpha(theme->primary(), 0.22)));
    EXPECT_TRUE(sameColor(theme->dragHandle(), withAlpha(theme->textSecondary(), 0.6)));
    EXPECT_TRUE(sameColor(theme->barrier(), QColor::fromRgbF(0, 0, 0, 0.45f)));
    EXPECT_TRUE(sameColor(theme->scrim(), withAlpha(theme->background(), 0.5)));
    EXPECT_TRUE(sameColor(theme->historyButton(), withAlpha(theme->background(), 0.7)));
    EXPECT_TRUE(sameColor(theme->sidebarSelection(), withAlpha(theme->primary(), 0.16)));
    EXPECT_TRUE(sameColor(theme->surfaceFaded(), withAlpha(theme->surface(), 0.0)));
    EXPECT_TRUE(sameColor(theme->queueCurrentRow(), withAlpha(theme->primary(), 0.14)));
    EXPECT_TRUE(sameColor(theme->meterDotInactive(), withAlpha(theme->textSecondary(), 0.5)));
    EXPECT_TRUE(sameColor(theme->folderLinkBanner(), withAlpha(theme->primary(), 0.12)));
}

}  // namespace
}  // namespace lumora::ui
