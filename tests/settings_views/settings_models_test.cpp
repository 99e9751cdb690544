// The settings screens' decisions: the layout by window width, the pages each environment
// lists, the search over the registry's rows, and the moves between settings locations.
#include "app_fixture.h"
#include "audio/engine/audio_output_settings.h"
#include "audio_fixture.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/local/repositories/repository_providers.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "fake_timer.h"
#include "features/settings/about_models.h"
#include "features/settings/app_info.h"
#include "features/settings/audio_blocks.h"
#include "features/settings/library_blocks.h"
#include "features/settings/replay_gain_page_model.h"
#include "features/settings/settings_categories_model.h"
#include "features/settings/settings_frame_model.h"
#include "features/settings/settings_layout.h"
#include "features/settings/settings_rows_model.h"
#include "features/settings/settings_search.h"
#include "l10n/language_controller.h"
#include "l10n/text_catalog.h"
#include "model_tester.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"
#include "wait.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora::settings_views {
namespace {

using settings::SettingsEnv;
using settings::settingsEnvOf;
using test::qs;

// Checks the settings models and the plain functions behind them without loading QML. Table tests
// feed the functions a registry, an environment and a language and compare whole ordered lists.
// The model tests bind models to one service container, change a setting, the language or the
// route through that container, and expect the models to follow without being bound again. Stored
// values are read back through the preferences, to tell what is merely shown from what has been
// written. The library tests run the real scanner on temporary folders and wait for its results,
// while the version taps run on a fake clock.
settings::Localizer localizerOf(const char* language) {
    return settings::Localizer(QString::fromLatin1(language), l10n::textCatalog());
}

// Keeps the order of the result, so comparing the ids checks the ranking as well as the matches.
QStringList idsOf(const std::vector<const settings::SettingDef*>& defs) {
    QStringList out;
    for (const settings::SettingDef* d : defs)
        out << d->id;
    return out;
}

TEST(SettingsLayout, TwoPanesFrom1024) {
    // The values close to the limit matter: 1023.9 stays in one pane, which shows that the width
    // is compared as it is and not rounded up to 1024.
    const struct {
        double width;
        bool twoPane;
    } cases[] = {{0, false}, {599, false}, {1023, false}, {1023.9, false}, {1024, true}, {1600, true}};
    for (const auto& c : cases)
        EXPECT_EQ(settingsIsTwoPane(c.width), c.twoPane) << c.width;
}

TEST(SettingsLayout, PageNamesRoundTrip) {
    // Walks the enum by number, which relies on its values running without gaps from 0 to
    // experimental. A page placed after that one would need a new upper bound here.
    for (int i = 0; i <= static_cast<int>(settings::SettingsPageId::experimental); ++i) {
        const auto id = static_cast<settings::SettingsPageId>(i);
        EXPECT_EQ(pageIdOfName(pageName(id)), id);
    }
    EXPECT_EQ(pageName(settings::SettingsPageId::audio), qs("audio"));
    // Names are accepted in their bare form; a prefixed or empty name gives no page instead of a
    // default one.
    EXPECT_FALSE(pageIdOfName(u"settings.audio").has_value());
    EXPECT_FALSE(pageIdOfName(u"").has_value());
}

// The environment belongs to the case because the same query can give different rows with and
// without the scanner or developer tools.
struct SearchCase {
    const char* language;
    const char* query;
    SettingsEnv env;
    QStringList expected;
};

TEST(SettingsSearch, FoldsQueryAndRowsAndNeedsEveryWord) {
    // The first argument stands for the scanner, the second for developer tools.
    const SettingsEnv all = settingsEnvOf(true, true);
    // The Vietnamese words find the transparency row under English too, and without accents or in
    // capitals. Words may come in either order with several spaces between them, but both must
    // match: "wasapi bit" leaves one row where "audio" gives four. A blank query gives no rows
    // rather than the whole registry. "rescan" disappears without the scanner.
    const SearchCase cases[] = {
        {"en", "trong suot", all, {qs("transparency")}},
        {"vi", "trong suot", all, {qs("transparency")}},
        {"vi", "TRONG SUỐT", all, {qs("transparency")}},
        {"en", "audio", all,
         {qs("meters"), qs("output"), qs("exclusive"), qs("replaygain-entry")}},
        {"en", "wasapi bit", all, {qs("exclusive")}},
        {"en", "bit wasapi", all, {qs("exclusive")}},
        {"vi", "bit   wasapi", all, {qs("exclusive")}},
        {"en", "", all, {}},
        {"en", "   ", all, {}},
        {"en", "rescan", settingsEnvOf(false, true), {}},
        {"en", "rescan", all, {qs("rescan")}},
        {"en", "equalizer", all, {}},
        {"en", "sidebar", all, {}},
        {"en", "developer", all, {}},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(idsOf(searchSettings(settings::defaultSettingsRegistry(), localizerOf(c.language),
                                       qs(c.query), c.env)),
                  c.expected)
            << c.language << " \"" << c.query << "\"";
    }
    // "thiết bị" in Vietnamese finds the output row (its title and its keywords).
    for (const char* language : {"vi", "en"}) {
        EXPECT_TRUE(idsOf(searchSettings(settings::defaultSettingsRegistry(), localizerOf(language),
                                         qs("thiết bị"), all))
                        .contains(qs("output")))
            << language;
    }
}

// No declared row is both searchable and developer-only, so a registry of its own has one.
TEST(SettingsSearch, DeveloperOnlyRowsNeedDeveloperTools) {
    // Both titles contain "Frame", so one query matches both rows and the developer-only flag
    // alone decides which remain. The order value puts the shown row second.
    std::vector<settings::SettingDef> defs;
    defs.push_back({.id = qs("hidden-tool"),
                    .page = settings::SettingsPageId::experimental,
                    .section = qs("dev_tools"),
                    .title = settings::LocalizedText::verbatim("Frame timings"),
                    .developerOnly = true,
                    .searchable = true});
    defs.push_back({.id = qs("shown-tool"),
                    .page = settings::SettingsPageId::experimental,
                    .section = qs("dev_tools"),
                    .order = 1,
                    .title = settings::LocalizedText::verbatim("Frame rate"),
                    .searchable = true});
    const settings::SettingsRegistry registry(defs, settings::settingsPages(),
                                              settings::settingsSections());
    const settings::Localizer en = localizerOf("en");
    EXPECT_EQ(idsOf(searchSettings(registry, en, qs("frame"), settingsEnvOf(true, false))),
              QStringList{qs("shown-tool")});
    EXPECT_EQ(idsOf(searchSettings(registry, en, qs("frame"), settingsEnvOf(true, true))),
              (QStringList{qs("hidden-tool"), qs("shown-tool")}));
    // "timings" occurs just in the hidden row, so the result is empty and not the other row in its
    // place.
    EXPECT_TRUE(searchSettings(registry, en, qs("timings"), settingsEnvOf(true, false)).empty());
}

// Headings become "#" plus their title and pages become their key. One flat list can then check
// both the grouping and the order.
QStringList keysOf(const std::vector<SettingsCategory>& rows) {
    QStringList out;
    for (const SettingsCategory& r : rows)
        out << (r.heading ? QStringLiteral("#") + r.title : r.key);
    return out;
}

TEST(SettingsCategories, EachEnvironmentListsItsPages) {
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::Localizer en = localizerOf("en");
    // Without the scanner the library page drops out of the Music group; with developer tools the
    // experimental page joins the end of the list. Turning headings off removes the "#" entries
    // and leaves the order of the pages as it was.
    const struct {
        SettingsEnv env;
        bool headings;
        QStringList expected;
        const char* first;
    } cases[] = {
        {settingsEnvOf(true, false), true,
         {qs("#Personalization"), qs("appearance"), qs("names"), qs("language"), qs("#Music"),
          qs("library"), qs("playback"), qs("audio"), qs("#Other"), qs("about")},
         "appearance"},
        {settingsEnvOf(false, true), true,
         {qs("#Personalization"), qs("appearance"), qs("names"), qs("language"), qs("#Music"),
          qs("playback"), qs("audio"), qs("#Other"), qs("about"), qs("experimental")},
         "appearance"},
        {settingsEnvOf(true, true), false,
         {qs("appearance"), qs("names"), qs("language"), qs("library"), qs("playback"),
          qs("audio"), qs("about"), qs("experimental")},
         "appearance"},
        {settingsEnvOf(false, false), false,
         {qs("appearance"), qs("names"), qs("language"), qs("playback"), qs("audio"),
          qs("about")},
         "appearance"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOf(settingsCategories(registry, c.env, en, c.headings, {})), c.expected);
        // The default page is worked out from the registry and the environment alone, so it does
        // not depend on whether headings are shown.
        EXPECT_EQ(pageName(firstVisiblePage(registry, c.env)), qs(c.first));
    }
}

// A registry whose first page needs the scanner: without one the next page is the default.
TEST(SettingsCategories, DefaultSelectionSkipsAHiddenFirstPage) {
    // The library page alone sets the two trailing flags; the audio page leaves them at their
    // defaults and therefore stays visible without a scanner.
    const settings::SettingsPageDef pages[] = {
        {settings::SettingsPageId::library, "folder", {"page.library"},
         settings::SettingsPageGroup::music, 1, "settings-library",
         settings::PageSummary::folderCount, {}, true, false},
        {settings::SettingsPageId::audio, "equalizer", {"page.audio"},
         settings::SettingsPageGroup::music, 2, "settings-audio"},
    };
    const settings::SettingsRegistry registry({}, pages, {});
    EXPECT_EQ(firstVisiblePage(registry, settingsEnvOf(false)), settings::SettingsPageId::audio);
    EXPECT_EQ(firstVisiblePage(registry, settingsEnvOf(true)), settings::SettingsPageId::library);
}

// Developer tools off, as in a release build: the sanitizer build is a debug build, where
// they would be on from the start.
void declareReleaseSettings(ServiceContainer& services) {
    // Registers a factory instead of a finished object, because the state takes its
    // PreferenceStore from the same container. The callers do this before they ask for the
    // settings, so the models they bind get this state.
    services.declare<settings::SettingsState>([](ServiceContainer& c) {
        settings::SettingsStateOptions options;
        options.debugBuild = false;
        return std::make_unique<settings::SettingsState>(c.get<settings::PreferenceStore>(),
                                                         options);
    });
}

class SettingsModels : public ::testing::Test {
protected:
    // The app member is declared last but is still constructed before this body runs, so its
    // services can be redeclared here. The tests bind their models afterwards.
    SettingsModels() { declareReleaseSettings(services()); }

    ServiceContainer& services() { return app.services(); }
    settings::SettingsState& state() { return services().get<settings::SettingsState>(); }

    test::AppServices app;
};

TEST_F(SettingsModels, CategoriesFollowDeveloperModeSummariesAndLanguage) {
    SettingsCategoriesModel model;
    test::attachModelTester(&model);
    model.setHeadings(true);
    model.bind(services());
    // Returns a pointer into the model's rows, or nullptr for a page that is not listed. The tests
    // look the row up again after each change instead of keeping the pointer, since a change may
    // rebuild the rows.
    const auto find = [&](const QString& key) -> const SettingsCategory* {
        for (const SettingsCategory& r : model.rows())
            if (r.key == key)
                return &r;
        return nullptr;
    };
    ASSERT_NE(find(qs("library")), nullptr);
    EXPECT_EQ(find(qs("library"))->summary, qs("No folders"));
    EXPECT_EQ(find(qs("library"))->elementKey, qs("settings-library"));
    // The summary joins four current values: theme mode, palette, font and cover style.
    EXPECT_EQ(find(qs("appearance"))->summary, qs("Dark · Night Sea Chart · Be Vietnam Pro · Vinyl"));
    EXPECT_EQ(find(qs("experimental")), nullptr);

    // No call to bind() or refresh follows. The row has to appear because the model listens to the
    // notifier.
    ASSERT_TRUE(state().notifier(settings::SettingRow::developerMode).set(true).ok());
    EXPECT_NE(find(qs("experimental")), nullptr);
    ASSERT_TRUE(state().notifier(settings::SettingRow::themeMode).set(qs("light")).ok());
    EXPECT_TRUE(find(qs("appearance"))->summary.startsWith(qs("Light")));

    // One language change must reach the title, the folder summary and the value names inside the
    // appearance summary, where "Light" becomes "Sáng".
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(find(qs("library"))->title, qs("Thư viện nhạc"));
    EXPECT_EQ(find(qs("library"))->summary, qs("Chưa có thư mục"));
    EXPECT_TRUE(find(qs("appearance"))->summary.startsWith(qs("Sáng")));
}

TEST_F(SettingsModels, FrameSelectsTheFirstVisiblePageAtTheRoot) {
    SettingsFrameModel frame;
    frame.bind(services());
    // No page name has been set yet, so the frame falls back to the first visible page.
    EXPECT_EQ(frame.selectedPage(), qs("appearance"));
    EXPECT_EQ(frame.selectedTitle(), qs("Appearance"));
    EXPECT_TRUE(frame.selectedListed());
    frame.setPageName(qs("audio"));
    EXPECT_EQ(frame.selectedPage(), qs("audio"));
    EXPECT_EQ(frame.selectedTitle(), qs("Audio & quality"));
    // Developer mode is off, so the page is missing from the list. It still has a title when
    // reached by its location, and selectedListed() tells the view that no list entry can be
    // highlighted.
    frame.setPageName(qs("experimental"));
    EXPECT_EQ(frame.selectedTitle(), qs("Experimental"));
    EXPECT_FALSE(frame.selectedListed());
}

// Switching categories replaces the history entry: Back returns to where the user was
// before the settings tab, not to the previous category.
TEST_F(SettingsModels, SelectingACategoryReplacesTheCurrentEntry) {
    auto& router = services().get<shell::AppRouter>();
    auto& history = services().get<shell::NavigationHistory>();
    // Sets up an entry outside settings for Back to return to. Events run after each move so that
    // one is finished before the next begins.
    router.go(qs("/library"));
    QCoreApplication::processEvents();
    router.go(qs("/settings"));
    QCoreApplication::processEvents();
    SettingsFrameModel frame;
    frame.bind(services());
    // "about" comes twice, because choosing the page that is already open must not add an entry
    // either.
    for (const char* page : {"audio", "about", "about"}) {
        frame.selectCategory(qs(page));
        QCoreApplication::processEvents();
        EXPECT_EQ(router.location(), qs("/settings/") + qs(page));
    }
    // Takes the entry before the current one and the current one. After three selections the
    // neighbour of "/settings/about" is still "/library", so neither "/settings" nor
    // "/settings/audio" was left behind.
    EXPECT_EQ(history.entries().mid(history.index() - 1, 2),
              (QStringList{qs("/library"), qs("/settings/about")}));
    history.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/library"));
}

TEST_F(SettingsModels, HeaderBackPopsElseGoesToTheProductPage) {
    auto& router = services().get<shell::AppRouter>();
    router.go(qs("/settings"));
    QCoreApplication::processEvents();
    SettingsFrameModel frame;
    frame.bind(services());
    // openPage() adds an entry, unlike selectCategory(), so the first back() has something to pop
    // and returns to "/settings".
    frame.openPage(qs("audio"));
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings/audio"));
    frame.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings"));
    // Nothing remains to pop here, so back() goes to the fixed product page instead of doing
    // nothing.
    frame.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/lum"));
}

TEST_F(SettingsModels, SearchModelFollowsQueryAndOpensTheResultsPage) {
    SettingsSearchModel search;
    test::attachModelTester(&search);
    search.bind(services());
    EXPECT_FALSE(search.active());
    // Spaces alone count as no query: the model stays inactive, so the view can keep showing the
    // categories.
    search.setQuery(qs("  "));
    EXPECT_FALSE(search.active());
    EXPECT_EQ(search.count(), 0);
    search.setQuery(qs("wasapi"));
    ASSERT_EQ(search.count(), 1);
    const QModelIndex first = search.index(0);
    EXPECT_EQ(first.data(SettingsSearchModel::IdRole).toString(), qs("exclusive"));
    EXPECT_EQ(first.data(SettingsSearchModel::PageTitleRole).toString(), qs("Audio & quality"));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    // Asks the model for a fresh index, because one taken before the language change may no longer
    // be valid if the rows were rebuilt. The query is not set again, so the model has to translate
    // its results itself.
    EXPECT_EQ(search.index(0).data(SettingsSearchModel::PageTitleRole).toString(),
              qs("Âm thanh & chất lượng"));
    auto& router = services().get<shell::AppRouter>();
    router.go(qs("/settings"));
    QCoreApplication::processEvents();
    // Opening a result goes to the page that holds the row: "exclusive" lies on the audio page.
    search.open(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings/audio"));
}


// Joins kind and key, as in "switch:gapless", so a row drawn with the wrong control fails even
// when its key and place are right.
QStringList rowKindsOf(const std::vector<SettingsRowView>& rows) {
    QStringList out;
    for (const SettingsRowView& r : rows)
        out << r.kind + QLatin1Char(':') + r.key;
    return out;
}

TEST_F(SettingsModels, PagesListTheirVisibleSectionsAndRows) {
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::Localizer en = localizerOf("en");
    // A section's title comes before its rows and is listed only along with them. The experimental
    // page shows this: without developer tools it is entirely empty, and with them it has the
    // title and five rows.
    const struct {
        settings::SettingsPageId page;
        SettingsEnv env;
        QStringList expected;
    } cases[] = {
        {settings::SettingsPageId::names, settingsEnvOf(true, false),
         {qs("title:section-names"), qs("sheet:name-mode"), qs("switch:han-viet")}},
        {settings::SettingsPageId::playback, settingsEnvOf(true, false),
         {qs("title:section-playback"), qs("switch:gapless"), qs("switch:session")}},
        // Without a scanner the library page keeps only its empty text.
        {settings::SettingsPageId::library, settingsEnvOf(false, false), {qs("empty:empty")}},
        // The developer rows are navigation rows, shown only with developer tools.
        {settings::SettingsPageId::experimental, settingsEnvOf(true, false), {}},
        {settings::SettingsPageId::experimental, settingsEnvOf(true, true),
         {qs("title:section-dev_tools"), qs("nav:dev-tokens"), qs("nav:dev-components"),
          qs("nav:dev-usb"), qs("nav:dev-aaudio"), qs("nav:dev-playback-log")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowKindsOf(settingsPageRows(registry, c.page, c.env, en, state())), c.expected)
            << qPrintable(settings::pageIdText(c.page));

    // The audio page's USB section declares only mobile rows: neither title nor rows.
    const QStringList audio = rowKindsOf(settingsPageRows(
        registry, settings::SettingsPageId::audio, settingsEnvOf(true, false), en, state()));
    EXPECT_FALSE(audio.contains(qs("title:section-audio_usb")));
    EXPECT_TRUE(audio.contains(qs("title:section-audio_output")));
    // The single row left on this page is its empty text, so front() is that row. It follows the
    // localizer passed in, here the Vietnamese one.
    const auto library = settingsPageRows(registry, settings::SettingsPageId::library,
                                          settingsEnvOf(false, false), localizerOf("vi"), state());
    EXPECT_EQ(library.front().title, qs("Chưa có thư mục nhạc."));
}

TEST_F(SettingsModels, RowsShowValuesAndWriteThroughTheirNotifiers) {
    SettingsRowsModel rows;
    test::attachModelTester(&rows);
    // The model is bound first and given its page afterwards; later in the test the same model is
    // switched to another page.
    rows.bind(services());
    rows.setPageName(qs("appearance"));
    // Returns a copy, so a row read before a change keeps its old values and is read again
    // afterwards. An unknown id records a failure and gives an empty row, which lets the remaining
    // checks run.
    const auto row = [&](const char* id) -> SettingsRowView {
        for (const SettingsRowView& r : rows.rows())
            if (r.key == qs(id))
                return r;
        ADD_FAILURE() << id;
        return {};
    };
    EXPECT_EQ(row("meters").description, qs("Shown in the cover area; tap the cover to switch."));
    EXPECT_EQ(row("meters").valueText, qs("Off"));
    EXPECT_EQ(row("mode").optionLabels, (QVariantList{qs("System"), qs("Light"), qs("Dark")}));
    // The index points into the labels above: 0 is System, 1 Light and 2 Dark.
    EXPECT_EQ(row("mode").selectedOption, 2);
    EXPECT_EQ(row("transparency").valueText, qs("Off"));

    // Blur follows transparency: off at 0, on above.
    EXPECT_FALSE(row("blur").enabled);
    // A disabled row ignores the toggle, so blur keeps its stored choice and shows it again once
    // transparency rises above 0.
    rows.toggle(qs("blur"), false);
    EXPECT_TRUE(row("blur").checked);
    // Dragging updates the shown value, its text and the dependent blur row at once, before
    // anything is written.
    rows.slide(qs("transparency"), 0.35);
    EXPECT_EQ(row("transparency").sliderValue, 0.35);
    EXPECT_EQ(row("transparency").valueText, qs("35%"));
    EXPECT_TRUE(row("blur").enabled);
    // Dragged values wait for the pause or the release.
    EXPECT_EQ(app.prefs().readDouble(qs("settings.bgTransparency")).value(), std::nullopt);
    // Releasing the slider writes the pending value immediately.
    rows.release(qs("transparency"));
    EXPECT_EQ(app.prefs().readDouble(qs("settings.bgTransparency")).value(), 0.35);
    rows.toggle(qs("blur"), false);
    EXPECT_FALSE(row("blur").checked);

    // Picks by position but stores the setting's own value: index 1 becomes "light" in the
    // preferences.
    rows.pick(qs("mode"), 1);
    EXPECT_EQ(row("mode").selectedOption, 1);
    EXPECT_EQ(app.prefs().readString(qs("settings.themeMode")).value(), qs("light"));

    rows.setPageName(qs("playback"));
    // Gapless is shown as checked and disabled, so the attempt to turn it off has no effect.
    rows.toggle(qs("gapless"), false);
    EXPECT_TRUE(row("gapless").checked);
    EXPECT_FALSE(row("gapless").enabled);

    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(row("gapless").title, qs("Phát liền mạch (gapless)"));
}


// Taps on the version line: the serial counts the notices shown ("Developer mode on").
TEST(AboutHeader, SevenQuickTapsTurnDeveloperModeOn) {
    using namespace std::chrono_literals;
    // noticesAt7 is read right after the seventh tap overall, whichever burst it falls in; notices
    // is read at the end.
    const struct {
        const char* name;
        std::vector<int> bursts;  // taps in a burst, a 2 s pause between bursts
        int noticesAt7;
        int notices;
    } cases[] = {
        {"six, a pause, then seven", {6, 7}, 0, 1},
        {"fourteen quick taps", {14}, 1, 2},
        {"six, a pause, six", {6, 6}, 0, 0},
        {"seven", {7}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own container, because developer mode stays on once it has been turned
        // on.
        test::AppServices app;
        declareReleaseSettings(app.services());
        test::FakeClock clock;
        auto& state = app.services().get<settings::SettingsState>();
        auto& notices = app.services().get<ui::Notices>();
        settings::SettingNotifier& developerMode = state.notifier(settings::SettingRow::developerMode);
        AboutHeaderModel about;
        // The fake clock's factory stands in for real timers, so the test moves time by hand and
        // does not sleep.
        about.bind(app.services(), clock.factory());
        EXPECT_TRUE(about.versionKnown() == app.services().get<AppVersionEntry>().value().has_value());
        // The serial is compared by its difference from this starting value, so notices raised
        // earlier would not count.
        const int before = notices.serial();
        int tapped = 0;
        for (std::size_t b = 0; b < c.bursts.size(); ++b) {
            if (b > 0)
                clock.advance(2000ms);
            for (int i = 0; i < c.bursts[b]; ++i) {
                // A gap of 1999 ms still counts as quick. Between bursts it adds to the 2000 ms
                // pause, making 3999 ms before the next tap.
                clock.advance(1999ms);
                about.tapVersion();
                if (++tapped == 7) {
                    EXPECT_EQ(notices.serial() - before, c.noticesAt7);
                }
            }
        }
        EXPECT_EQ(notices.serial() - before, c.notices);
        // A setting without a boolean value counts as off.
        EXPECT_EQ(settings::asBool(developerMode.value()).value_or(false), c.notices > 0);
        if (c.notices > 0) {
            EXPECT_EQ(notices.text(), qs("Developer mode on"));
        }
    }
}

TEST(AboutHeader, VersionAndCopyrightLines) {
    test::AppServices app;
    // Sets the version the models will find, so the expected lines do not depend on the build.
    declareSettingsViewServices(app.services(), qs("1.2.3"));
    AboutHeaderModel about;
    about.bind(app.services());
    EXPECT_TRUE(about.versionKnown());
    EXPECT_EQ(about.versionLine(), qs("Version 1.2.3"));
    app.services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    // The same model is read again after the language change and gives the translated line without
    // a new bind().
    EXPECT_EQ(about.versionLine(), qs("Phiên bản 1.2.3"));
    EXPECT_TRUE(copyrightLine(2027).startsWith(qs("© 2027 ")));
    // Without an argument the line uses the current year.
    EXPECT_EQ(copyrightLine(), copyrightLine(QDate::currentDate().year()));

    // The about page's summary names the product and the version, or the product alone.
    SettingsCategoriesModel categories;
    categories.bind(app.services());
    const auto aboutSummary = [&] {
        for (const SettingsCategory& c : categories.rows())
            if (c.key == qs("about"))
                return c.summary;
        return QString();
    };
    // The language was changed before this model was bound, so the summary is in Vietnamese from
    // the start.
    EXPECT_EQ(aboutSummary(), qs("Lumora · Phiên bản 1.2.3"));

    test::AppServices unknown;
    // An empty version means that it is unknown: the header has no version line, and the summary
    // is the product name without a separator after it.
    declareSettingsViewServices(unknown.services(), QString());
    AboutHeaderModel none;
    none.bind(unknown.services());
    EXPECT_FALSE(none.versionKnown());
    EXPECT_EQ(none.versionLine(), QString());
    SettingsCategoriesModel noVersion;
    noVersion.bind(unknown.services());
    for (const SettingsCategory& c : noVersion.rows()) {
        if (c.key == qs("about")) {
            EXPECT_EQ(c.summary, qs("Lumora"));
        }
    }
}

// Right after the seventh tap the experimental page shows in the list, without leaving it.
TEST_F(SettingsModels, DeveloperModeBringsTheExperimentalPageInPlace) {
    // This clock is never advanced, so the seven taps fall at the same moment and count as quick.
    test::FakeClock clock;
    SettingsCategoriesModel categories;
    categories.bind(services());
    SettingsRowsModel experimental;
    // This model shows the experimental page while it is still hidden, so its rows have to appear
    // without another setPageName().
    experimental.bind(services());
    experimental.setPageName(qs("experimental"));
    const auto listed = [&] {
        for (const SettingsCategory& c : categories.rows())
            if (c.key == qs("experimental"))
                return true;
        return false;
    };
    EXPECT_FALSE(listed());
    EXPECT_TRUE(experimental.rows().empty());
    AboutHeaderModel about;
    about.bind(services(), clock.factory());
    for (int i = 0; i < 7; ++i)
        about.tapVersion();
    EXPECT_TRUE(listed());
    // Six rows are the section title and the five developer rows.
    EXPECT_EQ(experimental.rows().size(), 6u);
}

TEST_F(SettingsModels, LicensePageListsTheRegistry) {
    LicensePageModel page;
    test::attachModelTester(&page);
    page.bind(services());
    EXPECT_GE(page.rowCount(), 3);
    EXPECT_FALSE(page.index(0).data(LicensePageModel::PackagesRole).toString().isEmpty());
    EXPECT_TRUE(page.legalese().startsWith(qs("© ")));
}


// Sets the id and the location alone, which is what counting by folder needs.
Track trackAt(const char* id, const char* location) {
    Track t;
    t.id = qs(id);
    t.setLocation(qs(location));
    return t;
}

TEST(LibraryBlocks, FoldersCountTracksAtAnyDepthNestedFoldersBoth) {
    const std::vector<LibraryFolder> folders{{1, qs("/music"), std::nullopt},
                                             {2, qs("/music/jazz"), std::nullopt},
                                             {3, qs("/empty"), std::nullopt}};
    // "/music" counts a, b and c, and the nested jazz folder counts b and c again. "/music2" and
    // "/musicx.flac" begin with the same letters but do not lie under the folder, so whole path
    // parts must be compared. A folder without tracks is still listed, with 0.
    const QList<Track> tracks{trackAt("a", "/music/a.flac"), trackAt("b", "/music/jazz/b.flac"),
                              trackAt("c", "/music/jazz/live/c.flac"),
                              trackAt("d", "/music2/d.flac"), trackAt("e", "/musicx.flac")};
    const std::map<std::int64_t, int> expected{{1, 3}, {2, 2}, {3, 0}};
    EXPECT_EQ(folderTrackCounts(folders, tracks), expected);
    EXPECT_TRUE(folderTrackCounts({}, tracks).empty());
}

// Tracks of one directory usually stand together; the counts must not depend on that,
// nor on a folder named like a file beside them.
TEST(LibraryBlocks, FolderCountsDoNotDependOnTheTracksOrder) {
    const std::vector<LibraryFolder> folders{{1, qs("/m"), std::nullopt},
                                             {2, qs("/m/jazz"), std::nullopt},
                                             {3, qs("/m/jazz/a.flac"), std::nullopt},
                                             {4, qs("C:\\music"), std::nullopt}};
    // Directories are deliberately mixed, so a result remembered from the previous track would be
    // wrong for the next. Track e ends at the separator: it counts under "/m" but not under
    // "/m/jazz". Track a has exactly the path of folder 3 and so does not lie beneath it.
    QList<Track> tracks{trackAt("a", "/m/jazz/a.flac"),   trackAt("b", "/m/jazz/b.flac"),
                        trackAt("c", "/m/rock/c.flac"),   trackAt("d", "/m/jazz/d.flac"),
                        trackAt("e", "/m/jazz/"),         trackAt("f", "/m/jazz/f.flac"),
                        trackAt("g", "C:\\music\\g.flac"), trackAt("h", "C:\\music\\x\\h.flac"),
                        trackAt("i", "/mx/i.flac")};
    // Windows paths take the backslash as a separator; Linux paths do not.
    const std::map<std::int64_t, int> expected{{1, 6}, {2, 4}, {3, 0}, {4, 2}};
    EXPECT_EQ(folderTrackCounts(folders, tracks, PathStyle::windows), expected);
    std::reverse(tracks.begin(), tracks.end());
    EXPECT_EQ(folderTrackCounts(folders, tracks, PathStyle::windows), expected);
    // Without the Windows style a backslash is an ordinary character, so the drive folder falls
    // from 2 to 0 while the other counts stay.
    const std::map<std::int64_t, int> onLinux{{1, 6}, {2, 4}, {3, 0}, {4, 0}};
    EXPECT_EQ(folderTrackCounts(folders, tracks), onLinux);
}

// ICU reads TZ once: the suite runs under Europe/Berlin (CTest's environment).
TEST(LibraryBlocks, LastScanLineInBothLanguages) {
    // Skips instead of failing, because the expected clock time holds in that time zone alone.
    if (qgetenv("TZ") != "Europe/Berlin")
        GTEST_SKIP() << "needs TZ=Europe/Berlin";
    // Milliseconds since the epoch: 12:05 UTC, which is two hours later in Berlin in summer.
    constexpr qint64 kSummerAfternoon = 1751371500000;  // 2025-07-01 14:05 in Berlin
    EXPECT_EQ(lastScannedText(kSummerAfternoon, false), qs("Last scanned: Jul 1, 2025 14:05"));
    EXPECT_EQ(lastScannedText(kSummerAfternoon, true), qs("Quét lần cuối: 1 thg 7, 2025 14:05"));
    // No stored time gives a sentence of its own rather than a date at the epoch.
    EXPECT_EQ(lastScannedText(std::nullopt, false), qs("Not scanned yet"));
    EXPECT_EQ(lastScannedText(std::nullopt, true), qs("Chưa quét lần nào"));
}

// A real folder added through the scanner: its row, its count, Cancel keeps it, Remove
// takes it out.
TEST_F(SettingsModels, FolderRowsCountAndRemoveOnlyWhenConfirmed) {
    test::TempDir music;
    // The folder is real but empty, so the scan succeeds with a count of 0.
    ASSERT_TRUE(app.addFolder(music.path()));
    LibraryBlocksModel library;
    test::attachModelTester(&library);
    library.bind(services());
    ASSERT_TRUE(test::waitUntil([&] { return library.hasFolders(); }, 10000));
    ASSERT_EQ(library.rows().size(), 1u);
    EXPECT_EQ(library.rows().front().countText, qs("0 tracks"));
    EXPECT_FALSE(library.scanning());
    EXPECT_TRUE(library.lastScanned().startsWith(qs("Last scanned: ")));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(library.rows().front().countText, qs("0 bài hát"));

    ui::ConfirmDialog* asked = nullptr;
    // The test takes the place of the dialog's view: it keeps the model handed over by the request
    // and answers it below. Using the library model as context ends the connection together with
    // it.
    QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested,
                     &library, [&](const QString& kind, ui::DialogModel* model) {
                         EXPECT_EQ(kind, qs("confirm"));
                         asked = qobject_cast<ui::ConfirmDialog*>(model);
                     });
    const qint64 id = library.rows().front().id;
    // Cancel has to come first, because confirming removes the folder that the other round needs.
    for (bool confirm : {false, true}) {
        // Cleared in each round, so the check below proves that this call to remove() asked again.
        asked = nullptr;
        library.remove(nullptr, id);
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(asked->message().startsWith(qs("Xoá ") + library.rows().front().path));
        EXPECT_TRUE(asked->message().endsWith(qs("sẽ bị gỡ khỏi playlist.")));
        if (confirm)
            asked->confirm();
        else
            asked->cancel();
        // Reports the dialog as closed after the answer, as the second step of ending it.
        asked->closed();
        if (!confirm) {
            // A removal would run on the scanner's chain of jobs: once a job queued after
            // the answer has finished, the folder must still be stored and shown.
            auto& scanner = services().get<LibraryScanner>();
            QObject receiver;
            // Stays unset until the folder list has been read, which lets the wait tell "not
            // answered yet" from a count of 0. A failed read is stored as 0 and fails the
            // comparison with 1.
            std::optional<std::size_t> stored;
            scanner.rescanAll(&receiver, [&](Result<ScanSummary>) {
                scanner.folders(&receiver, [&](Result<std::vector<LibraryFolder>> folders) {
                    stored = folders.ok() ? folders.value().size() : 0;
                });
            });
            ASSERT_TRUE(test::waitUntil([&] { return stored.has_value(); }, 10000));
            EXPECT_EQ(*stored, 1u);
            // The rescan itself sets the scanning flag, so it has to end before the next round
            // asks for the removal.
            ASSERT_TRUE(test::waitUntil([&] { return !library.scanning(); }, 10000));
            EXPECT_TRUE(library.hasFolders());
            EXPECT_EQ(library.rows().size(), 1u);
        }
    }
    // The removal runs after the answer, so the empty list is waited for rather than read at once.
    EXPECT_TRUE(test::waitUntil([&] { return !library.hasFolders(); }, 10000));
}


// Nested library folders count in both rows; the actions wait while a scan runs; removing
// a folder keeps likes and edited names and takes its songs out of playlists, while a
// song under a library folder nested in it stays.
TEST_F(SettingsModels, NestedFoldersScansAndWhatRemovingAFolderKeeps) {
    test::TempDir music;
    // The inner folder lies inside the outer one and both are added as library folders, so
    // deep.flac belongs to two of them.
    const QString inner = QDir(music.path()).filePath(qs("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    test::AudioSpec spec;
    spec.seconds = 0.1;
    const QString topFile = QDir(music.path()).filePath(qs("top.flac"));
    const QString deepFile = QDir(inner).filePath(qs("deep.flac"));
    ASSERT_TRUE(test::writeAudio(topFile, spec));
    ASSERT_TRUE(test::writeAudio(deepFile, spec));

    LibraryBlocksModel library;
    library.bind(services());
    // Remembers whether a change was ever signalled during a scan. The flag itself may be false
    // again by the time addFolder() returns.
    bool sawScanning = false;
    QObject::connect(&library, &LibraryBlocksModel::changed, &library,
                     [&] { sawScanning = sawScanning || library.scanning(); });
    ASSERT_TRUE(app.addFolder(music.path()));
    ASSERT_TRUE(app.addFolder(inner));
    EXPECT_TRUE(sawScanning);  // the add and rescan buttons follow this flag
    // An unknown path gives an empty string, so a row that has not appeared yet simply keeps the
    // wait going.
    const auto countOf = [&](const QString& path) {
        for (const LibraryFolderRow& row : library.rows())
            if (row.path == path)
                return row.countText;
        return QString();
    };
    // Waits for both counts and for the end of scanning, because a count may be right while the
    // second scan is still running. The outer folder has top and deep, the inner one has deep.
    ASSERT_TRUE(test::waitUntil([&] {
        return !library.scanning() && countOf(music.path()) == qs("2 tracks") &&
               countOf(inner) == qs("1 track");
    }, 10000)) << countOf(music.path()).toStdString() << " / " << countOf(inner).toStdString();

    // Finds a track by its file. An empty id means that the library has no such track, which is
    // used below to see the removal.
    const auto idAt = [&](const QString& file) {
        for (const Track& t : services().get<TracksEntry>().value())
            if (t.location() == file)
                return t.id;
        return QString();
    };
    const QString top = idAt(topFile);
    const QString deep = idAt(deepFile);
    ASSERT_FALSE(top.isEmpty());
    ASSERT_FALSE(deep.isEmpty());
    QObject receiver;
    // Counts successful answers: the like, the edited name and the tracks added to the playlist
    // make 3. A failed one leaves the count short and the wait below fails.
    int done = 0;
    const auto count = [&](Result<void> r) { done += r.ok() ? 1 : 0; };
    services().get<ListeningRepository>().toggleLike(top, &receiver, count);
    services().get<NameOverrideRepository>().saveAltName(NameEntityType::track, top,
                                                         qs("Trên cùng"), &receiver, count);
    QString playlist;
    // The tracks are added inside the callback, because the playlist's id is known only once it
    // has been created.
    services().get<PlaylistRepository>().createPlaylist(
        qs("Mix"), &receiver, [&](Result<Playlist> r) {
            if (!r.ok())
                return;
            playlist = r.value().id;
            services().get<PlaylistRepository>().addTracksToPlaylist(playlist, {top, deep},
                                                                     &receiver, count);
        });
    ASSERT_TRUE(test::waitUntil([&] { return done == 3; }));

    // Answers the request as soon as it arrives, so the call to remove() below needs no further
    // step from the test.
    QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested,
                     &library, [](const QString&, ui::DialogModel* model) {
                         auto* confirm = qobject_cast<ui::ConfirmDialog*>(model);
                         ASSERT_NE(confirm, nullptr);
                         confirm->confirm();
                         confirm->closed();
                     });
    qint64 musicId = 0;
    for (const LibraryFolderRow& row : library.rows())
        if (row.path == music.path())
            musicId = row.id;
    library.remove(nullptr, musicId);
    // Reads the current playlist each time; a missing playlist gives an empty list, which cannot
    // equal the expected one.
    const auto playlistTracks = [&] {
        for (const Playlist& p : services().get<PlaylistsEntry>().value())
            if (p.id == playlist)
                return p.trackIds;
        return QStringList();
    };
    // The three effects may become visible at different times, so they are awaited together: one
    // folder row, no track for top.flac, and a playlist holding deep alone.
    ASSERT_TRUE(test::waitUntil([&] {
        return library.rows().size() == 1 && idAt(topFile).isEmpty() &&
               playlistTracks() == QStringList{deep};
    }, 10000)) << playlistTracks().join(qs(",")).toStdString();
    EXPECT_EQ(countOf(inner), qs("1 track"));
    // The same id shows that the track was kept, not removed and added again under a new one; its
    // playlist entry depends on that id.
    EXPECT_EQ(idAt(deepFile), deep);
    // What the user made of the song stays, should the folder come back.
    auto& liked = services().get<LikedTrackIdsEntry>();
    auto& names = services().get<NameOverridesEntry>();
    // Both entries load on their own, so their contents mean nothing until loaded() is true.
    ASSERT_TRUE(test::waitUntil([&] { return liked.loaded() && names.loaded(); }));
    EXPECT_TRUE(liked.value().contains(top));
    EXPECT_TRUE(names.value().contains(NameKey{top, NameEntityType::track}));
}


TEST(ReplayGain, BoldMarkupSpans) {
    const struct {
        const char* text;
        std::vector<MarkupSpan> spans;
    } cases[] = {
        {"a **b** c", {{qs("a "), false}, {qs("b"), true}, {qs(" c"), false}}},
        {"plain", {{qs("plain"), false}}},
        {"**bold** end", {{qs("bold"), true}, {qs(" end"), false}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boldMarkupSpans(qs(c.text)), c.spans) << c.text;
    // The text is escaped before the tags are added, so "<y>" stays visible as text. The colour is
    // applied to the bold part alone.
    EXPECT_EQ(boldMarkupHtml(qs("x **<y>**"), QColor(0xff, 0, 0)),
              qs("x <b><font color=\"#ff0000\">&lt;y&gt;</font></b>"));
}

// Leaves the gain information unset when both values are missing, so a track without tags differs
// from one with just an album or a track gain.
Track gainTrack(int n, std::optional<double> trackGain, std::optional<double> albumGain) {
    Track t;
    t.id = qs("t") + QString::number(n);
    if (trackGain || albumGain) {
        ReplayGainInfo gain;
        gain.trackGain = trackGain;
        gain.albumGain = albumGain;
        t.replayGain = gain;
    }
    return t;
}

TEST(ReplayGain, CoverageCountsTrackOrAlbumGainAndNeverNaN) {
    QList<Track> big;
    // The first 300 of 1200 tracks have an album gain and no track gain, which must give exactly
    // 25 percent.
    for (int i = 0; i < 1200; ++i)
        big.push_back(gainTrack(i, std::nullopt, i < 300 ? std::optional<double>(-6.0) : std::nullopt));
    const struct {
        const char* name;
        QList<Track> tracks;
        ReplayGainCoverage coverage;
        double fraction;
        int percent;
    } cases[] = {
        {"empty", {}, {0, 0}, 0.0, 0},
        {"two of three", {gainTrack(1, -3.0, {}), gainTrack(2, {}, -2.0), gainTrack(3, {}, {})},
         {2, 3}, 2.0 / 3.0, 67},
        {"album gain only counts", big, {300, 1200}, 0.25, 25},
        {"every track", {gainTrack(1, 1.0, 2.0)}, {1, 1}, 1.0, 100},
    };
    for (const auto& c : cases) {
        const ReplayGainCoverage coverage = replayGainCoverage(c.tracks);
        EXPECT_EQ(coverage, c.coverage) << c.name;
        EXPECT_DOUBLE_EQ(coverage.fraction(), c.fraction) << c.name;
        EXPECT_EQ(coverage.percent(), c.percent) << c.name;
    }
    // A count above the total is held at 1.0, so a bar drawn from it cannot run past its end.
    EXPECT_EQ((ReplayGainCoverage{5, 3}).fraction(), 1.0);
}

TEST_F(SettingsModels, ReplayGainPageWritesDragsOnceAtRelease) {
    ReplayGainPageModel page;
    page.bind(services());
    EXPECT_EQ(page.mode(), 0);
    EXPECT_EQ(page.optionsOpacity(), ReplayGainPageModel::kOffOpacity);
    EXPECT_EQ(page.entrySummary(), qs("Off"));
    // The line carries bold markers around the number, to be split by the markup functions.
    EXPECT_EQ(page.coverageLine(), qs("**0** / 0 tracks have ReplayGain"));
    EXPECT_EQ(page.coveragePercent(), qs("0%"));
    EXPECT_EQ(page.coverageFraction(), 0.0);
    EXPECT_TRUE(page.note().contains(qs("(Android / system path)")));

    // Mode 3 is stored by name, as "auto", and brings the options back to full opacity.
    page.setMode(3);
    EXPECT_EQ(app.prefs().readString(qs("settings.replayGain.mode")).value(), qs("auto"));
    EXPECT_EQ(page.entrySummary(), qs("Auto · applied to the signal"));
    EXPECT_EQ(page.optionsOpacity(), 1.0);

    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    // Counts changes of the setting itself, so a value that is merely shown during a drag does not
    // add to it.
    QSignalSpy writes(&state().notifier(settings::SettingRow::replayGainPreamp),
                      &settings::SettingNotifier::valueChanged);
    // Four drag steps move the shown value without a write. The text has the last one, 3.5, with
    // the Vietnamese decimal comma.
    for (double v : {0.5, 1.5, 2.5, 3.5})
        page.dragPreamp(v);
    EXPECT_EQ(page.preampText(), qs("3,5 dB"));
    EXPECT_EQ(writes.size(), 0);
    EXPECT_EQ(app.prefs().readDouble(qs("settings.replayGain.preamp")).value(), std::nullopt);
    page.releasePreamp(3.5);
    // One write for the whole drag, with the value given at release.
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(app.prefs().readDouble(qs("settings.replayGain.preamp")).value(), 3.5);
    EXPECT_EQ(page.entrySummary(), qs("Tự động · nhân vào tín hiệu"));

    // A stored fallback outside the slider shows at its nearest end, unwritten.
    ASSERT_TRUE(state().notifier(settings::SettingRow::replayGainFallback).set(-15.0).ok());
    EXPECT_EQ(page.fallback(), -12.0);
    ASSERT_TRUE(state().notifier(settings::SettingRow::replayGainFallback).set(3.0).ok());
    EXPECT_EQ(page.fallbackText(), qs("0 dB"));
    EXPECT_EQ(app.prefs().readDouble(qs("settings.replayGain.fallback")).value(), 3.0);
}


// A refusal turns the switch off and shows the line; switching on again clears it.
TEST_F(SettingsModels, ExclusiveRefusalShowsUntilTheSwitchMovesAgain) {
    AudioBlocksModel audio;
    audio.bind(services());
    auto& output = services().get<engine::AudioOutputController>();
    EXPECT_FALSE(audio.exclusive());
    EXPECT_FALSE(audio.exclusiveRefused());
    EXPECT_EQ(audio.volumeSentence(), qs("In-app volume lowers the signal digitally when not at maximum."));
    audio.setExclusive(true);
    EXPECT_TRUE(audio.exclusive());
    EXPECT_EQ(app.prefs().readBool(qs("settings.audio.exclusive")).value(), true);
    // Raises the refusal directly on the output controller that the model listens to, so no audio
    // device is needed.
    output.exclusiveRefused();
    EXPECT_FALSE(audio.exclusive());
    EXPECT_TRUE(audio.exclusiveRefused());
    // Turning the switch on clears the earlier refusal at once, before any new answer from the
    // output.
    audio.setExclusive(true);
    EXPECT_TRUE(audio.exclusive());
    EXPECT_FALSE(audio.exclusiveRefused());
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(audio.volumeSentence(), qs("Âm lượng trong app giảm bằng số khi chưa ở mức tối đa."));
}

}  // namespace
}  // namespace lumora::settings_views
