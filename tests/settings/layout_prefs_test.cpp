/*
 * Checks how the window layout is read from the settings store, corrected and written back. The
 * tests put values into a memory store, build a controller on it and compare the published layout
 * with the stored values; a second controller on the same store plays the part of the next run.
 * The last test covers the selected palette, which follows its setting through the settings state.
 */
#include "core/settings/layout_prefs_controller.h"
#include "test_strings.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"
#include "fake_timer.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace lumora::settings {
namespace {

using lumora::test::qs;

// Builds a store that knows the real allow list, already holding the given values. The values may
// be of the wrong kind for their key, which lets a test imitate a bad file.
MemoryPreferenceStore storeWith(TypedPreferenceStore::Values values = {}) {
    return MemoryPreferenceStore(settingsAllowList(defaultSettingsRegistry()), std::move(values));
}

TEST(LayoutPrefs, FirstRunGivesTheDefaults) {
    MemoryPreferenceStore store = storeWith();
    LayoutPrefsController controller(store);
    EXPECT_EQ(controller.value(), LayoutPrefs{});
    EXPECT_EQ(controller.value().toString(),
              qs("LayoutPrefs(sidebarWidth: 300.0, sidebarCollapsed: false, rightPanelOpen: "
                 "true, rightPanelMode: RightPanelMode.nowPlaying, rightPanelWidth: 320.0, "
                 "libraryViewMode: LibraryViewMode.list, librarySort: LibrarySort.recent, "
                 "libraryFilter: LibraryFilter.all, listeningMode: false)"));
}

// Equal layouts must have equal hashes to work as keys in a hash table. Unequal ones may share a
// hash, so only the values are compared after the change.
TEST(LayoutPrefs, EqualValuesHashAlike) {
    LayoutPrefs a, b;
    a.librarySort = b.librarySort = LibrarySort::added;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.listeningMode = true;
    EXPECT_NE(a, b);
}

// Each bad value is handled by itself: 250 is raised to the minimum of 280, "lyrics" is no panel
// mode and gives nowPlaying, and the string "yes" is no bool and gives false. The valid sort order
// beside them is still read.
TEST(LayoutPrefs, StoredValuesAreReadBackAndInvalidOnesFallBack) {
    MemoryPreferenceStore store = storeWith({
        {qs("settings.layout.sidebarWidth"), 250.0},
        {qs("settings.layout.rightPanelMode"), qs("lyrics")},
        {qs("settings.layout.librarySort"), qs("alphabetical")},
        {qs("settings.layout.listeningMode"), qs("yes")},
    });
    const LayoutPrefs p = LayoutPrefsController(store).value();
    EXPECT_EQ(p.sidebarWidth, 280.0);
    EXPECT_EQ(p.rightPanelMode, RightPanelMode::nowPlaying);
    EXPECT_EQ(p.librarySort, LibrarySort::alphabetical);
    EXPECT_FALSE(p.listeningMode);
}

// The flag picks the width to set: true for the sidebar, false for the right panel.
struct WidthCase {
    bool sidebar;
    double given;
    double expected;
};

// 500 comes down to the sidebar's maximum of 420 and 100 goes up to the right panel's minimum of
// 280. NaN compares false with both bounds, so clamping alone would not catch it; the width stays
// at its default, 300 or 320.
TEST(LayoutPrefs, WidthSettersClampAndIgnoreNaN) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (const WidthCase& c : {WidthCase{true, 500.0, 420.0}, WidthCase{false, 100.0, 280.0},
                               WidthCase{true, nan, 300.0}, WidthCase{false, nan, 320.0},
                               WidthCase{true, 333.0, 333.0}}) {
        MemoryPreferenceStore store = storeWith();
        LayoutPrefsController controller(store);
        ASSERT_TRUE(c.sidebar ? controller.setSidebarWidth(c.given)
                              : controller.setRightPanelWidth(c.given));
        const double published =
            c.sidebar ? controller.value().sidebarWidth : controller.value().rightPanelWidth;
        const QString key =
            c.sidebar ? qs("settings.layout.sidebarWidth") : qs("settings.layout.rightPanelWidth");
        EXPECT_EQ(published, c.expected);
        // The store starts empty, so even the NaN cases must have written the width they kept.
        EXPECT_EQ(store.readDouble(key)->value(), c.expected);
    }
}

// Each value differs from its default, so a setter that stores nothing, or stores under another
// key, shows up in the second controller.
TEST(LayoutPrefs, EachSetterStoresItsFieldForTheNextRun) {
    MemoryPreferenceStore store = storeWith();
    {
        LayoutPrefsController controller(store);
        ASSERT_TRUE(controller.setSidebarCollapsed(true));
        ASSERT_TRUE(controller.setRightPanelOpen(false));
        ASSERT_TRUE(controller.setRightPanelMode(RightPanelMode::queue));
        ASSERT_TRUE(controller.setLibraryViewMode(LibraryViewMode::grid));
        ASSERT_TRUE(controller.setLibrarySort(LibrarySort::added));
        ASSERT_TRUE(controller.setLibraryFilter(LibraryFilter::folders));
        ASSERT_TRUE(controller.setListeningMode(true));
    }
    const LayoutPrefs p = LayoutPrefsController(store).value();
    EXPECT_TRUE(p.sidebarCollapsed);
    EXPECT_FALSE(p.rightPanelOpen);
    EXPECT_EQ(p.rightPanelMode, RightPanelMode::queue);
    EXPECT_EQ(p.libraryViewMode, LibraryViewMode::grid);
    EXPECT_EQ(p.librarySort, LibrarySort::added);
    EXPECT_EQ(p.libraryFilter, LibraryFilter::folders);
    EXPECT_TRUE(p.listeningMode);
    // Enums are stored by name, so the stored text stays valid if the enumerators are reordered.
    EXPECT_EQ(store.readString(qs("settings.layout.rightPanelMode"))->value(), qs("queue"));
}

TEST(SelectedPalette, FollowsTheSettingAndFallsBackToTheDefault) {
    MemoryPreferenceStore store = storeWith({{qs("settings.paletteId"), qs("removed_palette")}});
    // Declared before the state, because the state's timers take themselves off the clock's list
    // when they are destroyed.
    test::FakeClock clock;
    SettingsState state(store, {clock.factory(), false});
    SelectedPalette palette(state.notifier(SettingRow::palette));
    // The stored id names no known palette, so the default one is selected.
    EXPECT_EQ(palette.id(), qs("sea_chart"));
    ASSERT_TRUE(state.notifier(SettingRow::palette).set(qs("neon_lilac")));
    EXPECT_EQ(palette.id(), qs("neon_lilac"));
    EXPECT_EQ(palette.value().nameFor(u"vi"), qs("Tím Neon"));
    // There is no name for "de", so the palette gives its general one.
    EXPECT_EQ(palette.value().nameFor(u"de"), qs("Neon Lilac"));
}

}  // namespace
}  // namespace lumora::settings
