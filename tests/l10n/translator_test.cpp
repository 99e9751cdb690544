/*
 * Checks how translated texts reach Qt's lookup by id: first through a translator installed by
 * hand, then through a controller that installs its own, changes language with a setting and tells
 * listeners to retranslate. Installed translators are state of the whole application, so a test
 * has to leave none behind for the next. The first test removes its translator itself, and the
 * second checks that destroying the controller has the same effect.
 */
#include "core/settings/setting_notifier.h"
#include "test_strings.h"
#include "core/settings/setting_rows.h"
#include "l10n/app_translator.h"
#include "l10n/language_controller.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

TEST(AppTranslator, ServesIdsWithoutContextThroughQtTrId) {
    AppTranslator translator(Language::vietnamese);
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(qtTrId("shell.nav.library"), qs("Thư viện"));
    EXPECT_EQ(qtTrId("folder.playlistSummary.folders", 1), qs("1 thư mục con"));

    // The translator stays installed; qtTrId asks it again on each call, so the new language shows
    // without installing it anew.
    translator.setLanguage(Language::english);
    EXPECT_EQ(qtTrId("shell.nav.library"), qs("Library"));
    EXPECT_EQ(qtTrId("folder.playlistSummary.folders", 1), qs("1 subfolder"));
    EXPECT_EQ(qtTrId("folder.playlistSummary.folders", 0), qs("0 subfolders"));
    EXPECT_EQ(qtTrId("folder.playlistSummary.folders", 5000), qs("5000 subfolders"));
    // The count is already in the text when arg fills in the name. The first 52 characters end
    // with the space after "Jazz", so the rest of the sentence is left open.
    EXPECT_EQ(qtTrId("quality.clearBody", 2).arg(qs("Jazz")).left(52),
              qs("The verdicts and average spectra of 2 songs in Jazz "));
    // Unknown ids reach Qt's fallback, the id itself.
    EXPECT_EQ(qtTrId("shell.nav.nowhere"), qs("shell.nav.nowhere"));
    // Texts of a named context belong to other translators (Qt's own controls).
    EXPECT_TRUE(translator.translate("QPlatformTheme", "shell.nav.home").isNull());
    // When no translator answers, Qt returns the source text, here the id.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "shell.nav.home"),
              qs("shell.nav.home"));
    EXPECT_EQ(translator.translate("", "shell.nav.home"), qs("Home"));
    EXPECT_TRUE(translator.translate(nullptr, nullptr).isNull());
    EXPECT_FALSE(translator.isEmpty());
    QCoreApplication::removeTranslator(&translator);
}

// Offers the retranslate() that the controller calls, and looks a text up during the call, which
// shows whether the language had already changed by then.
class Retranslations : public QObject {
public:
    int count = 0;
    QString seen;
    void retranslate() {
        ++count;
        seen = qtTrId("shell.nav.home");
    }
};

TEST(LanguageController, InstallsStartsInTheSystemLanguageAndRetranslatesOnChange) {
    // Held by pointer so that the test can destroy it before its end and look at what remains.
    auto controller = std::make_unique<LanguageController>(QStringList{qs("vi-VN")});
    EXPECT_EQ(controller->language(), qs("vi"));
    EXPECT_TRUE(controller->isVietnamese());
    EXPECT_EQ(qtTrId("shell.nav.home"), qs("Trang chủ"));

    QSignalSpy changed(controller.get(), &LanguageController::languageChanged);
    Retranslations engine;
    controller->retranslateOnChange(engine);
    {
        // Destroyed before the first change, so the change below must not call into it.
        Retranslations gone;
        controller->retranslateOnChange(gone);
    }

    controller->applySetting(qs("en"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(controller->property("language").toString(), qs("en"));
    EXPECT_FALSE(controller->property("vietnamese").toBool());
    // Retranslated once, and already with the new texts.
    EXPECT_EQ(engine.count, 1);
    EXPECT_EQ(engine.seen, qs("Home"));
    EXPECT_EQ(controller->localizations().text("shell.nav.search"), qs("Search"));

    // The language is already English, so neither way of setting it may signal or retranslate.
    controller->applySetting(qs("en"));
    controller->setLanguage(Language::english);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(engine.count, 1);

    // Unset: back to the system's language.
    controller->applySetting(std::nullopt);
    EXPECT_EQ(controller->language(), qs("vi"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(engine.seen, qs("Trang chủ"));

    // Destroying the controller takes its translator out, and the lookup falls back to the id.
    controller.reset();
    EXPECT_EQ(qtTrId("shell.nav.home"), qs("shell.nav.home"));
}

TEST(LanguageController, FollowsTheLanguageSetting) {
    using namespace settings;
    const SettingDef& locale = setting(SettingRow::locale);
    MemoryPreferenceStore store({{locale.key, StoredType::String}});
    ASSERT_TRUE(store.writeString(locale.key, qs("vi")).ok());
    SettingNotifier notifier(locale, store, qtTimerFactory());

    LanguageController controller(QStringList{qs("fr-FR")});
    // French is not offered, so the system language resolves to English.
    EXPECT_EQ(controller.language(), qs("en"));
    // Following applies the stored "vi" at once, without waiting for a change. The spy is made
    // afterwards and counts just the two changes below.
    controller.follow(notifier);
    EXPECT_EQ(controller.language(), qs("vi"));

    QSignalSpy changed(&controller, &LanguageController::languageChanged);
    // The empty alternative unsets the setting, which leads back to the system's French and so to
    // English.
    ASSERT_TRUE(notifier.set(std::monostate{}).ok());
    EXPECT_EQ(controller.language(), qs("en"));
    ASSERT_TRUE(notifier.set(qs("vi")).ok());
    EXPECT_EQ(controller.language(), qs("vi"));
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace lumora::l10n
