// The developer pages in the root view over the application's container, in both
// languages, with developer mode on: each opens at its location without a QML warning,
// and on the desktop the output tests show their failed calls.
#include "app_qml_test.h"
#include "test_strings.h"
#include "wait.h"

#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::qs;

class DevPages : public test::AppQmlTest {
protected:
    void open(l10n::Language language) {
        services().get<l10n::LanguageController>().setLanguage(language);
        (void)services().get<settings::SettingsState>()
            .notifier(settings::SettingRow::developerMode)
            .set(settings::SettingValue(true));
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(1280, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QQuickItem* go(const char* location, const char* key) {
        services().get<shell::AppRouter>().go(QString::fromUtf8(location));
        QQuickItem* found = nullptr;
        test::waitUntil([&] {
            found = test::QmlHarness::findShown(window, QString::fromUtf8(key));
            return found != nullptr;
        }, 10000);
        return found;
    }

    QQuickWindow* window = nullptr;
};

TEST_F(DevPages, OpenInBothLanguagesAndShowTheFailedCalls) {
    for (l10n::Language language : {l10n::Language::english, l10n::Language::vietnamese}) {
        open(language);
        ASSERT_NE(go("/dev/playback-log", "playback-log-list"), nullptr);
        EXPECT_NE(test::QmlHarness::findShown(window, qs("playback-log-path")), nullptr);

        ASSERT_NE(go("/dev/usb", "usb-list"), nullptr);
        QMetaObject::invokeMethod(test::QmlHarness::findShown(window, qs("usb-list")), "clicked");
        EXPECT_EQ(test::QmlHarness::findShown(window, qs("usb-output"))->property("text").toString(),
                  qs("listDevices: USB spike is Android-only\n"));
        EXPECT_FALSE(test::QmlHarness::findShown(window, qs("usb-dump"))->isEnabled());
        EXPECT_EQ(test::QmlHarness::findShown(window, qs("usb-stats"))->property("text").toString(),
                  qs("stats: (not open)"));

        ASSERT_NE(go("/dev/aaudio", "aaudio-perf-none"), nullptr);
        qml.release();
        window = nullptr;
    }
}

// Each page lies over the whole window, opened from the experimental settings page; the
// back arrow of its header, pressed with the mouse, closes it and shows that page again.
TEST_F(DevPages, EachPagesBackArrowReturnsToTheSettings) {
    open(l10n::Language::english);
    auto& router = services().get<shell::AppRouter>();
    for (const char* id : {"tokens", "components", "usb", "aaudio", "playback-log"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(go("/settings/experimental", "page-settings.experimental"), nullptr);
        router.push(qs("/dev/") + QString::fromLatin1(id));
        QQuickItem* page = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            page = test::QmlHarness::findShown(window, qs("page-dev.") + QString::fromLatin1(id));
            return page != nullptr;
        }, 10000));
        QQuickItem* back = test::QmlHarness::findShown(page, qs("settings-back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->property("tooltip").toString(), qs("Back"));
        const QPointF centre = back->mapToScene(QPointF(back->width() / 2, back->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        EXPECT_TRUE(test::waitUntil([&] {
            return test::QmlHarness::findShown(window, qs("outside-page")) == nullptr;
        }));
        EXPECT_EQ(router.location(), qs("/settings/experimental"));
    }
}

}  // namespace
}  // namespace lumora
