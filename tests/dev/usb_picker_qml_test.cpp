// The USB page's library picker in the root view over the application's container: it
// opens over the page with the count of the library's FLAC tracks and closes on Cancel,
// without a QML warning.
#include "app_qml_test.h"
#include "test_strings.h"
#include "wait.h"

#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "shell/app_router.h"
#include "ui/theme/theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora {
namespace {

using test::qs;

class UsbPickerView : public test::AppQmlTest {
protected:
    QQuickItem* shown(const char* key) const {
        return test::QmlHarness::findShown(window, QString::fromUtf8(key));
    }

    void click(QQuickItem* target) {
        QTest::mouseClick(window, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }

    // The root view on the developer pages' USB page, with its picker button shown.
    void openUsbPage() {
        ASSERT_TRUE(services()
                        .get<settings::SettingsState>()
                        .notifier(settings::SettingRow::developerMode)
                        .set(settings::SettingValue(true))
                        .ok());
        window = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        ASSERT_NE(window, nullptr);
        window->resize(1280, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(qs("/dev/usb"));
        ASSERT_TRUE(test::waitUntil([&] { return shown("usb-pick") != nullptr; }, 10000));
    }

    QQuickWindow* window = nullptr;
};

TEST_F(UsbPickerView, OpensWithTheFlacCountAndCloses) {
    ASSERT_NO_FATAL_FAILURE(openUsbPage());

    QMetaObject::invokeMethod(shown("usb-pick"), "clicked");
    QObject* picker = test::QmlHarness::find(window, qs("usb-picker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
    EXPECT_EQ(picker->property("title").toString(), qs("FLAC tracks (0)"));
    QQuickItem* cancel = shown("usb-picker-cancel");
    ASSERT_NE(cancel, nullptr);
    click(cancel);
    EXPECT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); }));
}

// In the dark theme the picker dims the page as the program's other dialogs do, with the
// theme's barrier: the page drawn under it keeps its dark colour, darker still.
TEST_F(UsbPickerView, ThePickersBackdropIsTheThemesBarrier) {
    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::themeMode)
                    .set(settings::SettingValue(qs("dark")))
                    .ok());
    const auto& theme = services().get<ui::Theme>();
    ASSERT_TRUE(test::waitUntil([&] { return theme.dark(); }));
    ASSERT_NO_FATAL_FAILURE(openUsbPage());
    ASSERT_TRUE(test::QmlHarness::waitPagesStill(window));

    // A corner of the page, beside the dialog.
    const QPoint corner(8, window->height() - 8);
    const QColor page = window->grabWindow().pixelColor(corner);
    ASSERT_TRUE(test::QmlHarness::click(shown("usb-pick")));
    QObject* picker = test::QmlHarness::find(window, qs("usb-picker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
    ASSERT_TRUE(test::QmlHarness::waitForFrame(window));

    const QColor barrier = theme.barrier();
    const auto over = [&](double under, double dim) {
        return under * (1 - barrier.alphaF()) + dim * barrier.alphaF();
    };
    const QColor dimmed = window->grabWindow().pixelColor(corner);
    EXPECT_NEAR(dimmed.redF(), over(page.redF(), barrier.redF()), 3 / 255.0)
        << dimmed.name().toStdString() << " over " << page.name().toStdString();
    EXPECT_NEAR(dimmed.greenF(), over(page.greenF(), barrier.greenF()), 3 / 255.0)
        << dimmed.name().toStdString();
    EXPECT_NEAR(dimmed.blueF(), over(page.blueF(), barrier.blueF()), 3 / 255.0)
        << dimmed.name().toStdString();
    EXPECT_LE(dimmed.lightnessF(), page.lightnessF());
}

}  // namespace
}  // namespace lumora
