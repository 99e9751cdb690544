// The settings screens' pictures in the root view over the application's container:
// the cover-style and display-mode sheets with each option's view, and the palette
// cards, laid out by width and stored on a tap, with no QML warning.
#include "app_qml_test.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "test_strings.h"
#include "ui/theme/theme.h"
#include "wait.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;
using test::qs;

// Loads the application's root QML in a window and checks the settings screens through the items'
// object names and properties. The usual path is open(), which needs to run before any lookup
// because it sets the window, then waitShown() or openSheet(), then a signal or method invoked by
// name in place of a mouse press. The outcome is read back through setting(), which reaches the
// same container the QML runs on, so a passing pick has gone from the view to the stored value.
// Tests that need no root window load a component or a small QML text instead.
class SettingsChoiceViews : public test::AppQmlTest {
protected:
    // Returns void because the fatal ASSERT macros need that. Navigation comes after the window is
    // exposed, so the page is laid out at the width given here; the height stays 900.
    void open(const QString& location, int width = 480) {
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(width, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(location);
        // Runs what the navigation has already queued. Items that appear later are left to
        // waitShown().
        QCoreApplication::processEvents();
    }

    QQuickItem* shown(const QString& key) const { return QmlHarness::findShown(window, key); }

    // Polls the lookup for up to 10 seconds, because a page's items can appear some time after the
    // route changes.
    bool waitShown(const QString& key) const {
        return test::waitUntil([&] { return shown(key) != nullptr; }, 10000);
    }

    // Taps a settings row and waits for its choice sheet; its model, or nullptr.
    QObject* openSheet(const QString& rowKey) {
        if (!waitShown(rowKey))
            return nullptr;
        // Invokes the signal by name, so the tap does not depend on where the row lies or whether
        // it is scrolled into view.
        QMetaObject::invokeMethod(shown(rowKey), "tapped");
        QObject* sheet = nullptr;
        // The sheet is looked up again on each poll because it may not exist until the tap is
        // handled. Being found is not enough: its "opened" property must be true as well before
        // the options are inspected.
        test::waitUntil([&] {
            sheet = QmlHarness::find(window, qs("choice-sheet"));
            return sheet && sheet->property("opened").toBool();
        });
        return sheet ? sheet->property("model").value<QObject*>() : nullptr;
    }

    // Waits until the sheet is gone from view, so that a following openSheet() does not pick up
    // the one still closing. With no sheet present there is nothing to close and the wait ends at
    // once.
    void closeSheet() {
        if (QObject* sheet = QmlHarness::find(window, qs("choice-sheet")))
            QMetaObject::invokeMethod(sheet, "close");
        test::waitUntil([&] { return shown(qs("choice-sheet")) == nullptr; });
    }

    settings::SettingNotifier& setting(settings::SettingRow row) {
        return services().get<settings::SettingsState>().notifier(row);
    }

    QQuickWindow* window = nullptr;
};

TEST_F(SettingsChoiceViews, ViewsAreReady) {
    for (const char* name :
         {"CoverStylePreview", "NameModePreview", "PaletteBlock", "PaletteSelector", "PaletteCard"}) {
        // Compiles the component without creating an object, so a bad import or type shows up
        // under the name of the file that has it.
        QQmlComponent component(&qml.engine(),
                                QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(name))));
        EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
    }
}

// Each cover style shows its figure before its label; a pick stores that style.
TEST_F(SettingsChoiceViews, CoverSheetDrawsEachStyleBeforeItsLabel) {
    open(qs("/settings/appearance"));
    QObject* model = openSheet(qs("cover-style-row"));
    ASSERT_NE(model, nullptr);
    const char* styles[] = {"square", "vinyl", "cd"};
    // The index ties the style name to its option: styles[i] must stand in the order the sheet
    // lists its choices.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(styles[i]);
        QQuickItem* figure = shown(qs("cover-style-preview-") + qs(styles[i]));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->width(), 36);
        EXPECT_EQ(figure->height(), 36);
        QQuickItem* option = shown(qs("choice-%1").arg(i));
        ASSERT_NE(option, nullptr);
        // Maps the figure's right edge, x = 36 in its own coordinates, into the option. A figure
        // starting at 16 would end at 52, well inside the left half of a 400 px option.
        EXPECT_LT(figure->mapToItem(option, QPointF(36, 0)).x(), option->width() / 2);
        EXPECT_EQ(shown(qs("choice-preview-text-%1").arg(i)), nullptr);
    }
    // Index 0 is "square", the first entry of the array above.
    QMetaObject::invokeMethod(model, "pick", Q_ARG(int, 0));
    EXPECT_TRUE(test::waitUntil([&] { return setting(settings::SettingRow::artworkStyle).value() == settings::SettingValue(qs("square")); }));
}

// The artist line of each mode's sample shows the Han-Viet reading only when that
// setting was on as the sheet opened; a change while it is open leaves it as it was.
TEST_F(SettingsChoiceViews, NameModeSheetShowsEachModesSample) {
    // The title and artist columns are matched as parts of the text, so a mode may show a second
    // name beside them. The last column says whether the artist line must hold the reading.
    const struct {
        bool showAutoHanViet;
        const char* mode;
        const char* titleHas;
        const char* artistHas;
        bool reading;
    } cases[] = {{false, "originalFirst", "月亮代表我的心", "鄧麗君", false},
                 {false, "altOnly", "Ánh trăng nói hộ lòng em", "鄧麗君", false},
                 {true, "altFirst", "Ánh trăng nói hộ lòng em", "Đặng Lệ Quân", true},
                 {true, "originalFirst", "月亮代表我的心", "Đặng Lệ Quân", true}};
    open(qs("/settings/names"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.showAutoHanViet ? " with readings" : ""));
        ASSERT_TRUE(setting(settings::SettingRow::showAutoHanViet).set(c.showAutoHanViet).ok());
        ASSERT_NE(openSheet(qs("name-mode-row")), nullptr);
        QQuickItem* preview = shown(qs("name-mode-preview-") + qs(c.mode));
        ASSERT_NE(preview, nullptr);
        auto* title = QmlHarness::find<QQuickItem>(preview, qs("name-mode-preview-title"));
        auto* artist = QmlHarness::find<QQuickItem>(preview, qs("name-mode-preview-artist"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(artist, nullptr);
        EXPECT_TRUE(title->property("text").toString().contains(qs(c.titleHas)));
        EXPECT_TRUE(artist->property("text").toString().contains(qs(c.artistHas)));
        EXPECT_EQ(artist->property("text").toString().contains(qs("Đặng Lệ Quân")), c.reading);
        // Flips the setting under the open sheet: in the first case it turns on, yet the reading
        // must stay absent. The flip does not leak into the next case, which sets its own value
        // before opening.
        ASSERT_TRUE(setting(settings::SettingRow::showAutoHanViet).set(!c.showAutoHanViet).ok());
        QCoreApplication::processEvents();
        EXPECT_EQ(artist->property("text").toString().contains(qs("Đặng Lệ Quân")), c.reading);
        closeSheet();
    }
}

// The cards flow by the C++ grid: three of 92 in 300 px, all five (of 104) in 700.
TEST_F(SettingsChoiceViews, PaletteCardsFillTheirWidth) {
    const struct {
        int width;
        double card;
        int firstRow;
    } cases[] = {{300, 92, 3}, {700, 104, 5}};
    // Three cards of 92 take 276 of 300 px and leave 24 for two gaps; a fourth would need 368.
    // Five of 104 take 520 of 700, so cards are not stretched to use up a wide row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto* selector = qobject_cast<QQuickItem*>(qml.loadText(
            "import QtQuick\nimport Lumora\nPaletteSelector {}\n", {{qs("width"), c.width}}));
        ASSERT_NE(selector, nullptr);
        QCoreApplication::processEvents();
        QList<QQuickItem*> cards;
        // The selector may have children that are not cards, so the object name decides what is
        // counted.
        for (QQuickItem* child : selector->childItems())
            if (child->objectName().startsWith(qs("palette-card-")))
                cards << child;
        ASSERT_EQ(cards.size(), 5);
        int onFirstRow = 0;
        for (QQuickItem* card : cards) {
            EXPECT_DOUBLE_EQ(card->width(), c.card);
            onFirstRow += card->y() == 0 ? 1 : 0;
        }
        EXPECT_EQ(onFirstRow, c.firstRow);
        qml.release();
    }
}

// The appearance page shows the palette block; a tap on a card stores its id, selects
// it and the theme takes its colours.
TEST_F(SettingsChoiceViews, PickingACardStoresThePaletteAndTheThemeFollows) {
    for (int width : {480, 1280}) {
        SCOPED_TRACE(width);
        // Puts the starting palette back, since the first width leaves "ink_gold" stored and the
        // second would then begin with that card selected.
        ASSERT_TRUE(setting(settings::SettingRow::palette).set(qs("sea_chart")).ok());
        open(qs("/settings/appearance"), width);
        ASSERT_TRUE(waitShown(qs("setting-palette")));
        ASSERT_TRUE(waitShown(qs("palette-card-ink_gold")));
        EXPECT_TRUE(shown(qs("palette-card-sea_chart"))->property("selected").toBool());
        QQuickItem* card = shown(qs("palette-card-ink_gold"));
        EXPECT_FALSE(card->property("selected").toBool());
        QMetaObject::invokeMethod(card, "tapped");
        EXPECT_TRUE(test::waitUntil([&] { return setting(settings::SettingRow::palette).value() == settings::SettingValue(qs("ink_gold")); }));
        EXPECT_TRUE(test::waitUntil([&] { return services().get<ui::Theme>().paletteId() == qs("ink_gold"); }));
        // Looks the card up by key on each poll rather than keeping the earlier pointer, which
        // would not survive the cards being rebuilt.
        EXPECT_TRUE(test::waitUntil([&] { return shown(qs("palette-card-ink_gold"))->property("selected").toBool(); }));
        EXPECT_FALSE(shown(qs("palette-card-sea_chart"))->property("selected").toBool());
        qml.release();
        // The window belonged to the root just released, so the pointer is cleared before the next
        // load.
        window = nullptr;
    }
}

// Names follow the language: the Vietnamese table's names in Vietnamese.
TEST_F(SettingsChoiceViews, PaletteNamesFollowTheLanguage) {
    open(qs("/settings/appearance"));
    ASSERT_TRUE(waitShown(qs("palette-card-cinnabar")));
    const struct {
        l10n::Language language;
        const char* name;
    } cases[] = {{l10n::Language::english, "Cinnabar & Rice Paper"},
                 {l10n::Language::vietnamese, "Chu sa & Giấy dó"}};
    // The page stays open between the languages, so the card's name has to change in place.
    for (const auto& c : cases) {
        services().get<l10n::LanguageController>().setLanguage(c.language);
        EXPECT_TRUE(test::waitUntil([&] {
            QQuickItem* card = shown(qs("palette-card-cinnabar"));
            return card && card->property("name").toString() == qs(c.name);
        }));
    }
}

}  // namespace
}  // namespace lumora
