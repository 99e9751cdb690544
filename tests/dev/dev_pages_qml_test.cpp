// The developer pages in the root view over the application's container, in both
// languages, with developer mode on: each opens at its location without a QML warning,
// and on the desktop the output tests show their failed calls.
#include "app_qml_test.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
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

// "Save…" on the playback log page, where the desktop has no save dialog of its own:
// the program's chooser opens in the documents folder with the log's file name already
// in its name field, and its Save button, enabled at once, writes the log there.
TEST_F(DevPages, SavingTheLogSuggestsItsFileInTheDocumentsFolder) {
    test::TempDir home;
    const QString documents = QDir(home.path()).filePath(qs("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    open(l10n::Language::vietnamese);
    QQuickItem* save = go("/dev/playback-log", "playback-log-save");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(test::QmlHarness::click(save));
    QObject* chooser = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        chooser = test::QmlHarness::find(window, qs("file-chooser"));
        return chooser && chooser->property("opened").toBool();
    }));
    auto shown = [&](const char* name) { return test::QmlHarness::findShown(window, qs(name)); };
    ASSERT_NE(shown("file-chooser-name"), nullptr);
    const QString name = shown("file-chooser-name")->property("text").toString();
    EXPECT_TRUE(name.startsWith(qs("lumora-playback-")) && name.endsWith(qs(".log")))
        << name.toStdString();
    EXPECT_EQ(shown("file-chooser-folder")->property("text").toString(), documents);
    QQuickItem* accept = shown("file-chooser-accept");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->property("text").toString(), qs("Save"));
    EXPECT_TRUE(accept->isEnabled());
    ASSERT_TRUE(test::QmlHarness::click(accept));
    EXPECT_TRUE(test::waitUntil([&] { return QFile::exists(QDir(documents).filePath(name)); }));
}

}  // namespace
}  // namespace lumora
