// The design tokens and component gallery pages in the root view over the application's
// container: the token previews stack on narrow windows and follow the chosen palette
// and nothing else of the user's theme; the gallery over an empty library and over the
// demo library. Any QML
// warning fails.
#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "features/dev/tokens_demo_model.h"
#include "shell/app_router.h"
#include "ui/theme/brand_palette.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using settings::SettingRow;
using settings::SettingValue;
using test::qs;

// Tests set their settings, call open() for one page and then look items up by object name in the
// shown window. Each lookup searches again, so it can be polled while the page is still loading.
class DesignPages : public test::AppQmlTest {
protected:
    // Developer mode is switched on before a test loads the window or goes to a "/dev/" location.
    void SetUp() override {
        (void)setting(SettingRow::developerMode, SettingValue(true));
    }

    // Goes to the location once the window is exposed, then waits up to ten seconds for the item
    // named by key, which marks the page as ready. The ASSERT macros need a void function, and a
    // failure in one leaves open() but not the test that called it.
    void open(const char* location, const char* key, int width) {
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(width, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(QString::fromUtf8(location));
        ASSERT_TRUE(test::waitUntil([&] { return item(key) != nullptr; }, 10000));
    }

    // Writes through the same notifier the application uses, so bound views see the change; the
    // result tells whether the write succeeded.
    bool setting(SettingRow row, const SettingValue& value) {
        return services().get<settings::SettingsState>().notifier(row).set(value).ok();
    }

    QQuickItem* item(const char* key) const {
        return test::QmlHarness::findShown(window, QString::fromUtf8(key));
    }

    // Both previews contain swatches with the same names, so the search starts inside the given
    // preview. A swatch that isn't found gives an invalid QColor, which makes the comparison fail
    // instead of dereferencing null.
    QColor swatch(const char* preview, const char* token) const {
        QQuickItem* found = test::QmlHarness::findShown(item(preview), QString::fromUtf8(token));
        return found ? found->property("color").value<QColor>() : QColor();
    }

    // A plain pointer to the root that qml loaded, so it must be cleared whenever qml.release() is
    // called.
    QQuickWindow* window = nullptr;
};

TEST_F(DesignPages, TokenPreviewsStackBelowEightHundredPixels) {
    struct Case {
        int width;
        bool sideBySide;
    };
    // The limit itself belongs to the wide layout: 800 is side by side and 799 is stacked.
    for (const Case& c : {Case{1280, true}, Case{800, true}, Case{799, false}, Case{480, false}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(dev::TokensDemoModel::sideBySide(c.width), c.sideBySide);
    }
    // The page is loaded at one width well on each side of the limit; the exact boundary is
    // covered by the function checked above.
    for (const Case& c : {Case{1280, true}, Case{480, false}}) {
        SCOPED_TRACE(c.width);
        open("/dev/tokens", "tokens-preview-dark", c.width);
        QQuickItem* light = item("tokens-preview-light");
        QQuickItem* dark = item("tokens-preview-dark");
        ASSERT_NE(light, nullptr);
        // The positioner lays the previews out on the next polish.
        const auto laidOut = [&] {
            // Side by side means the same top edge, with dark starting at or beyond light's right
            // edge; stacked means the same left edge, with dark starting at or below light's
            // bottom. The >= leaves room for spacing between them.
            return c.sideBySide ? dark->y() == light->y() && dark->x() >= light->x() + light->width()
                                : dark->y() >= light->y() + light->height() && dark->x() == light->x();
        };
        EXPECT_TRUE(test::waitUntil(laidOut));
        EXPECT_DOUBLE_EQ(light->width(), dark->width());
        EXPECT_EQ(test::QmlHarness::findShown(light, qs("tokens-heading"))->property("text").toString(),
                  qs("Light theme"));
        EXPECT_EQ(test::QmlHarness::findShown(dark, qs("tokens-heading"))->property("text").toString(),
                  qs("Dark theme"));
        // The next width loads a fresh root, so this one is released first and the pointer to it
        // dropped.
        qml.release();
        window = nullptr;
    }
}

// Both previews take the palette chosen in the appearance settings; the theme mode, the
// font and the transparency leave them as they are.
TEST_F(DesignPages, TokenPreviewsFollowThePaletteOnly) {
    // Set before the page opens, so the light preview has to show light colours inside a dark
    // application.
    ASSERT_TRUE(setting(SettingRow::themeMode, SettingValue(qs("dark"))));
    open("/dev/tokens", "tokens-preview-dark", 1280);
    // Looks the swatches up on each call, so the same lambda serves for a direct comparison and
    // for polling.
    const auto colours = [this] {
        return std::pair{swatch("tokens-preview-light", "tokens-swatch-primary"),
                         swatch("tokens-preview-dark", "tokens-swatch-primary")};
    };
    // The test has not chosen a palette yet, so these expectations also fix "sea_chart" as the one
    // in force by default.
    const ui::BrandPaletteSet& chosen = ui::paletteSetOrDefault(u"sea_chart");
    EXPECT_EQ(colours(), std::pair(chosen.light.primary, chosen.dark.primary));
    EXPECT_EQ(swatch("tokens-preview-light", "tokens-swatch-background"), chosen.light.background);

    ASSERT_TRUE(setting(SettingRow::themeMode, SettingValue(qs("light"))));
    ASSERT_TRUE(setting(SettingRow::appFont, SettingValue(qs("system"))));
    ASSERT_TRUE(setting(SettingRow::bgTransparency, SettingValue(0.5)));
    // Gives queued updates a chance to reach the swatches before they are checked for no change.
    // Polling would be useless here, since the condition already holds and would pass at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(colours(), std::pair(chosen.light.primary, chosen.dark.primary));
    EXPECT_EQ(swatch("tokens-preview-dark", "tokens-swatch-background"), chosen.dark.background);

    ASSERT_TRUE(setting(SettingRow::palette, SettingValue(qs("cinnabar"))));
    const ui::BrandPaletteSet& next = ui::paletteSetOrDefault(u"cinnabar");
    // If both palettes shared this colour, the wait below would succeed without any change having
    // happened.
    ASSERT_NE(next.light.primary, chosen.light.primary);
    EXPECT_TRUE(test::waitUntil(
        [&] { return colours() == std::pair(next.light.primary, next.dark.primary); }));
    EXPECT_EQ(swatch("tokens-preview-dark", "tokens-swatch-background"), next.dark.background);
}

// An empty library leaves out the name block and the shelf, and the track list has no
// rows; the play button flips the playing value, which only the first indicator follows.
TEST_F(DesignPages, GalleryOverAnEmptyLibrary) {
    open("/dev/components", "gallery-play", 1280);
    // The play button can appear before the library has loaded. Without this wait the missing name
    // block and shelf could just mean that the data hadn't arrived.
    ASSERT_TRUE(test::waitUntil([&] {
        return services().get<TracksEntry>().loaded() && services().get<AlbumsEntry>().loaded();
    }));
    // Lets the page react to the loaded entries before absence is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(item("gallery-name-detail"), nullptr);
    EXPECT_EQ(item("gallery-shelf"), nullptr);
    ASSERT_NE(item("gallery-tracks"), nullptr);
    EXPECT_EQ(item("gallery-tracks")->property("count").toInt(), 0);
    EXPECT_EQ(item("gallery-title")->property("title").toString(), qs("Component gallery"));

    QQuickItem* play = item("gallery-play");
    QQuickItem* moving = item("gallery-indicator-moving");
    QQuickItem* still = item("gallery-indicator-still");
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(still, nullptr);
    // Each pass checks the state and then clicks, so the values run true at opening, false after
    // the first click and true after the second. The third click's result is not checked.
    for (const bool playing : {true, false, true}) {
        SCOPED_TRACE(playing);
        EXPECT_EQ(play->property("playing").toBool(), playing);
        EXPECT_EQ(moving->property("playing").toBool(), playing);
        EXPECT_FALSE(still->property("playing").toBool());
        // QTest expects window coordinates, so the button's centre is mapped from its own
        // coordinates to the scene.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          play->mapToScene(QPointF(play->width() / 2, play->height() / 2)).toPoint());
    }
}


TEST_F(DesignPages, GalleryOverTheDemoLibraryShowsItsTracksAlbumsAndNames) {
    test::TempDir music;
    // The library is built before the page opens, and its folder is declared first so that it
    // outlives the demo data.
    const test::DemoLibrary demo = test::buildDemoLibrary(app, music.path());
    ASSERT_FALSE(demo.trackIds.isEmpty());
    open("/dev/components", "gallery-play", 1280);
    // The list, the name block and the shelf may appear at different times, so one condition waits
    // for them together and looks each up afresh.
    EXPECT_TRUE(test::waitUntil([&] {
        QQuickItem* tracks = item("gallery-tracks");
        return tracks && tracks->property("count").toInt() == 4 &&
               item("gallery-name-detail") != nullptr && item("gallery-shelf") != nullptr;
    }));
    // Each album card draws its album's artwork.
    QQuickItem* shelf = item("gallery-shelf");
    ASSERT_NE(shelf, nullptr);
    QList<QQuickItem*> artworks;
    EXPECT_TRUE(test::waitUntil([&] {
        artworks.clear();
        // Walks the shelf's visual tree breadth first, taking items from the front and appending
        // their children. The list is cleared on each attempt, so a retry doesn't keep pointers
        // from an earlier walk.
        QList<QQuickItem*> pending{shelf};
        while (!pending.isEmpty()) {
            QQuickItem* at = pending.takeFirst();
            if (at->objectName() == QStringLiteral("media-card-artwork"))
                artworks << at;
            pending << at->childItems();
        }
        // Requires at least one artwork; with none, the loop below would pass without checking
        // anything.
        return !artworks.isEmpty();
    }));
    for (QQuickItem* artwork : artworks)
        EXPECT_FALSE(artwork->property("seed").toString().isEmpty());
}

}  // namespace
}  // namespace lumora
