// The settings screens' decisions: the layout by window width, the pages each environment
// lists, the search over the registry's rows, and the moves between settings locations.
#include "app_fixture.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "features/settings/settings_categories_model.h"
#include "features/settings/settings_frame_model.h"
#include "features/settings/settings_layout.h"
#include "features/settings/settings_search.h"
#include "l10n/language_controller.h"
#include "l10n/text_catalog.h"
#include "model_tester.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "test_strings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::settings_views {
namespace {

using settings::SettingsEnv;
using settings::settingsEnvOf;
using test::qs;

settings::Localizer localizerOf(const char* language) {
    return settings::Localizer(QString::fromLatin1(language), l10n::textCatalog());
}

QStringList idsOf(const std::vector<const settings::SettingDef*>& defs) {
    QStringList out;
    for (const settings::SettingDef* d : defs)
        out << d->id;
    return out;
}

TEST(SettingsLayout, TwoPanesFrom1024) {
    const struct {
        double width;
        bool twoPane;
    } cases[] = {{0, false}, {599, false}, {1023, false}, {1023.9, false}, {1024, true}, {1600, true}};
    for (const auto& c : cases)
        EXPECT_EQ(settingsIsTwoPane(c.width), c.twoPane) << c.width;
}

TEST(SettingsLayout, PageNamesRoundTrip) {
    for (int i = 0; i <= static_cast<int>(settings::SettingsPageId::experimental); ++i) {
        const auto id = static_cast<settings::SettingsPageId>(i);
        EXPECT_EQ(pageIdOfName(pageName(id)), id);
    }
    EXPECT_EQ(pageName(settings::SettingsPageId::audio), qs("audio"));
    EXPECT_FALSE(pageIdOfName(u"settings.audio").has_value());
    EXPECT_FALSE(pageIdOfName(u"").has_value());
}

struct SearchCase {
    const char* language;
    const char* query;
    SettingsEnv env;
    QStringList expected;
};

TEST(SettingsSearch, FoldsQueryAndRowsAndNeedsEveryWord) {
    const SettingsEnv all = settingsEnvOf(true, true);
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
    EXPECT_TRUE(searchSettings(registry, en, qs("timings"), settingsEnvOf(true, false)).empty());
}

QStringList keysOf(const std::vector<SettingsCategory>& rows) {
    QStringList out;
    for (const SettingsCategory& r : rows)
        out << (r.heading ? QStringLiteral("#") + r.title : r.key);
    return out;
}

TEST(SettingsCategories, EachEnvironmentListsItsPages) {
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    const settings::Localizer en = localizerOf("en");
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
        EXPECT_EQ(pageName(firstVisiblePage(registry, c.env)), qs(c.first));
    }
}

// A registry whose first page needs the scanner: without one the next page is the default.
TEST(SettingsCategories, DefaultSelectionSkipsAHiddenFirstPage) {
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

class SettingsModels : public ::testing::Test {
protected:
    ServiceContainer& services() { return app.services(); }
    settings::SettingsState& state() { return services().get<settings::SettingsState>(); }

    test::AppServices app;
};

TEST_F(SettingsModels, CategoriesFollowDeveloperModeSummariesAndLanguage) {
    SettingsCategoriesModel model;
    test::attachModelTester(&model);
    model.setHeadings(true);
    model.bind(services());
    const auto find = [&](const QString& key) -> const SettingsCategory* {
        for (const SettingsCategory& r : model.rows())
            if (r.key == key)
                return &r;
        return nullptr;
    };
    ASSERT_NE(find(qs("library")), nullptr);
    EXPECT_EQ(find(qs("library"))->summary, qs("No folders"));
    EXPECT_EQ(find(qs("library"))->elementKey, qs("settings-library"));
    EXPECT_EQ(find(qs("appearance"))->summary, qs("Dark · Night Sea Chart · Be Vietnam Pro · Vinyl"));
    // The sanitizer build is a debug build: tools may already be on there.
    const bool debugTools = state().developerTools().value();
    EXPECT_EQ(find(qs("experimental")) != nullptr, debugTools);

    ASSERT_TRUE(state().notifier(settings::SettingRow::developerMode).set(true).ok());
    EXPECT_NE(find(qs("experimental")), nullptr);
    ASSERT_TRUE(state().notifier(settings::SettingRow::themeMode).set(qs("light")).ok());
    EXPECT_TRUE(find(qs("appearance"))->summary.startsWith(qs("Light")));

    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(find(qs("library"))->title, qs("Thư viện nhạc"));
    EXPECT_EQ(find(qs("library"))->summary, qs("Chưa có thư mục"));
    EXPECT_TRUE(find(qs("appearance"))->summary.startsWith(qs("Sáng")));
}

TEST_F(SettingsModels, FrameSelectsTheFirstVisiblePageAtTheRoot) {
    SettingsFrameModel frame;
    frame.bind(services());
    EXPECT_EQ(frame.selectedPage(), qs("appearance"));
    EXPECT_EQ(frame.selectedTitle(), qs("Appearance"));
    EXPECT_TRUE(frame.selectedListed());
    frame.setPageName(qs("audio"));
    EXPECT_EQ(frame.selectedPage(), qs("audio"));
    EXPECT_EQ(frame.selectedTitle(), qs("Audio & quality"));
    frame.setPageName(qs("experimental"));
    EXPECT_EQ(frame.selectedTitle(), qs("Experimental"));
    EXPECT_EQ(frame.selectedListed(), state().developerTools().value());
}

// Switching categories replaces the history entry: Back returns to where the user was
// before the settings tab, not to the previous category.
TEST_F(SettingsModels, SelectingACategoryReplacesTheCurrentEntry) {
    auto& router = services().get<shell::AppRouter>();
    auto& history = services().get<shell::NavigationHistory>();
    router.go(qs("/library"));
    QCoreApplication::processEvents();
    router.go(qs("/settings"));
    QCoreApplication::processEvents();
    SettingsFrameModel frame;
    frame.bind(services());
    for (const char* page : {"audio", "about", "about"}) {
        frame.selectCategory(qs(page));
        QCoreApplication::processEvents();
        EXPECT_EQ(router.location(), qs("/settings/") + qs(page));
    }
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
    frame.openPage(qs("audio"));
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings/audio"));
    frame.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings"));
    frame.back();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/lum"));
}

TEST_F(SettingsModels, SearchModelFollowsQueryAndOpensTheResultsPage) {
    SettingsSearchModel search;
    test::attachModelTester(&search);
    search.bind(services());
    EXPECT_FALSE(search.active());
    search.setQuery(qs("  "));
    EXPECT_FALSE(search.active());
    EXPECT_EQ(search.count(), 0);
    search.setQuery(qs("wasapi"));
    ASSERT_EQ(search.count(), 1);
    const QModelIndex first = search.index(0);
    EXPECT_EQ(first.data(SettingsSearchModel::IdRole).toString(), qs("exclusive"));
    EXPECT_EQ(first.data(SettingsSearchModel::PageTitleRole).toString(), qs("Audio & quality"));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(search.index(0).data(SettingsSearchModel::PageTitleRole).toString(),
              qs("Âm thanh & chất lượng"));
    auto& router = services().get<shell::AppRouter>();
    router.go(qs("/settings"));
    QCoreApplication::processEvents();
    search.open(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), qs("/settings/audio"));
}

}  // namespace
}  // namespace lumora::settings_views
