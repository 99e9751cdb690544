// The equaliser page in the root view over the application's container, in both
// languages: it opens by its location, its controls reach the stored settings, and it
// dims while the equaliser is off. Any QML warning fails.
#include "app_qml_test.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/engine/eq_settings.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::qs;

// Drives the equaliser page through the application's main window with its real services behind
// it. A test may prepare settings on the controller, then calls open, which loads the window and
// goes to the page; after that it finds items by key, clicks or invokes them, and checks both the
// stored settings and the texts on screen. Effects of input are mostly polled for, since the
// window handles them through its event loop. The window pointer is shared by the helpers, so they
// work only after open and until the QML is released.
class EqPageView : public test::AppQmlTest {
protected:
    void open(l10n::Language language, int width = 1280, int height = 1100) {
        // Set before the window is loaded, so the page is built in this language from the start.
        services().get<l10n::LanguageController>().setLanguage(language);
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(width, height);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(qs("/settings/audio/eq"));
        // Going to a location does not show the page at once. The last of the ten bands being
        // visible is taken as the sign that it is ready.
        ASSERT_TRUE(test::waitUntil([&] { return item("eq-band-9") != nullptr; }, 10000));
    }

    QQuickItem* item(const char* key) const {
        return test::QmlHarness::findShown(window, QString::fromUtf8(key));
    }

    QString text(const char* key) const {
        // A missing item reads as an empty text, so a comparison fails with a message instead of
        // crashing on a null pointer.
        QQuickItem* found = item(key);
        return found ? found->property("text").toString() : QString();
    }

    void clickAt(QQuickItem* target, QPointF local) {
        // The click is sent to the window, so a point given in the item's own coordinates has to
        // be mapped to the scene first.
        QTest::mouseClick(window, Qt::LeftButton, {}, target->mapToScene(local).toPoint());
    }

    engine::EqSettingsController& eq() { return services().get<engine::EqSettingsController>(); }

    QQuickWindow* window = nullptr;
};

TEST_F(EqPageView, ShowsItsRowsInBothLanguages) {
    struct Case {
        l10n::Language language;
        const char* enable;
        const char* preset;
        const char* reset;
        const char* gain;
        // Written without its sign: the page uses the real minus character U+2212, which the check
        // puts in front.
        const char* preamp;
    };
    for (const Case& c : {Case{l10n::Language::english, "Enable EQ", "Rock · modified", "Reset", "+3.5", "3.5 dB"},
                          Case{l10n::Language::vietnamese, "Bật EQ", "Rock · đã chỉnh", "Đặt lại", "+3,5",
                               "3,5 dB"}}) {
        // The order matters. The preset comes first because it sets all the bands; the band change
        // then makes it "modified"; and automatic preamp is off before a manual value is set.
        eq().setPreset(qs("rock"));
        eq().setBand(0, 3.5);
        eq().setAutoPreamp(false);
        eq().setPreamp(-3.5);
        open(c.language, 480);
        EXPECT_EQ(item("eq-enable-row")->property("title").toString(), qs(c.enable));
        EXPECT_EQ(item("eq-preset-row")->property("value").toString(), qs(c.preset));
        EXPECT_EQ(text("eq-reset"), qs(c.reset));
        EXPECT_EQ(text("eq-band-value-0"), qs(c.gain));
        EXPECT_EQ(text("eq-preamp-value"), QChar(0x2212) + qs(c.preamp));
        // The hint must keep its bold markup in each translation.
        EXPECT_TRUE(text("eq-hint").contains(qs("<b>")));
        // Drops this window before the next language loads its own; the pointer is cleared because
        // it would otherwise refer to a destroyed window.
        qml.release();
        window = nullptr;
    }
}

TEST_F(EqPageView, TapsReachTheStoreAndTheControlsDimWhenOff) {
    open(l10n::Language::english);
    QQuickItem* controls = item("eq-controls");
    ASSERT_NE(controls, nullptr);
    // The equaliser starts switched off, so the controls are dimmed, yet the tap below must still
    // change a band.
    EXPECT_DOUBLE_EQ(controls->opacity(), 0.45);

    QQuickItem* band = item("eq-band-3");
    // At y 35 the tap is 28 px above the zero line at 63, and 28 of 112 px is a quarter of the 24
    // dB range: +6 dB.
    clickAt(band, QPointF(band->width() / 2, 35));
    EXPECT_TRUE(test::waitUntil([&] { return eq().settings().bands[3] == 6.0; }));
    EXPECT_EQ(text("eq-band-value-3"), qs("+6"));
    // Automatic preamp is on by default and answers the +6 dB band with -6 dB.
    EXPECT_EQ(text("eq-preamp-value"), QChar(0x2212) + qs("6 dB"));

    clickAt(item("eq-enable-row"), QPointF(20, 20));
    EXPECT_TRUE(test::waitUntil([&] { return eq().settings().enabled; }));
    EXPECT_TRUE(test::waitUntil([&] { return controls->opacity() == 1.0; }));

    QQuickItem* reset = item("eq-reset");
    clickAt(reset, QPointF(reset->width() / 2, reset->height() / 2));
    // No preset was chosen, so reset returns to the flat one and the band reads 0 again.
    EXPECT_TRUE(test::waitUntil([&] { return !eq().settings().modified; }));
    EXPECT_EQ(text("eq-band-value-3"), qs("0"));
}

// The sheets over the page: the preset sheet counts the user presets, a long press opens
// the actions and dismissing them brings the preset sheet back; the save sheet stores.
// The first user preset carries the long-press note under its label.
TEST_F(EqPageView, PresetAndSaveSheets) {
    // Saved before the page opens, so the preset sheet already lists them. The last one, Drive, is
    // then the current preset.
    for (const char* name : {"Late", "Night", "Drive"})
        ASSERT_TRUE(eq().saveAsUserPreset(qs(name)).ok());
    open(l10n::Language::english);
    // Looks the sheet up again on each poll, because it is created only after the click and then
    // still has to finish opening.
    auto opened = [this](const char* key) -> QObject* {
        QObject* sheet = nullptr;
        test::waitUntil([&] {
            sheet = test::QmlHarness::find(window, QString::fromUtf8(key));
            return sheet && sheet->property("opened").toBool();
        });
        return sheet;
    };
    clickAt(item("eq-preset-row"), QPointF(20, 20));
    QObject* choices = opened("choice-sheet");
    ASSERT_NE(choices, nullptr);
    EXPECT_NE(test::QmlHarness::findShown(window, qs("choice-0")), nullptr);
    // The long-press note sits under the first user preset's label, and only there.
    QQuickItem* note = test::QmlHarness::findShown(window, qs("choice-preview-text-0"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), qs("Press and hold to rename or delete"));
    EXPECT_EQ(test::QmlHarness::findShown(window, qs("choice-preview-text-1")), nullptr);
    auto* model = choices->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    // The long press is invoked on the sheet's model rather than made with the mouse, so the test
    // need not hold a button for the press time.
    QMetaObject::invokeMethod(model, "longPress", Q_ARG(int, 1));
    QObject* actions = opened("action-sheet");
    ASSERT_NE(actions, nullptr);
    EXPECT_NE(test::QmlHarness::findShown(window, qs("action-eq-action-rename")), nullptr);
    QMetaObject::invokeMethod(actions, "close");
    EXPECT_TRUE(test::waitUntil([&] {
        QObject* again = test::QmlHarness::find(window, qs("choice-sheet"));
        // The returning sheet must be a different object from the first; otherwise the old one,
        // still closing, could satisfy the wait.
        return again && again != choices && again->property("opened").toBool();
    }));
    QMetaObject::invokeMethod(test::QmlHarness::find(window, qs("choice-sheet")), "close");

    // The buttons may lie below the player bar: pressed as assistive technology would.
    QMetaObject::invokeMethod(item("eq-save"), "clicked");
    QObject* sheet = opened("eq-save-sheet");
    ASSERT_NE(sheet, nullptr);
    // The suggested name is built from the current preset, Drive, saved last above.
    EXPECT_EQ(text("eq-name-field"), qs("Drive (yours)"));
    // Three of the ten places are taken, which leaves seven.
    EXPECT_EQ(text("eq-slots"), qs("7 slots left (up to 10 of your presets)."));
    QMetaObject::invokeMethod(item("eq-sheet-confirm"), "clicked");
    // Confirming with the suggested name adds a fourth preset beside Drive instead of replacing
    // it.
    EXPECT_TRUE(test::waitUntil([&] { return eq().userPresets().size() == 4; }));
    EXPECT_TRUE(test::waitUntil([&] { return test::QmlHarness::find(window, qs("eq-save-sheet")) == nullptr; }));
}

}  // namespace
}  // namespace lumora
