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

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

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

    QQuickWindow* window = nullptr;
};

TEST_F(UsbPickerView, OpensWithTheFlacCountAndCloses) {
    ASSERT_TRUE(services().get<settings::SettingsState>()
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

}  // namespace
}  // namespace lumora
