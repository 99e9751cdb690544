/*
 * Pins down the settings table and the registry built over it: which rows exist, what they read
 * from an empty or out-of-range store, on which page and in what order they appear, and the texts
 * they show. Rows come from the static table by enum or by id, and a row reads its own value from
 * a store that was built with the registry's allow list. Page summaries need no application: they
 * get a localizer, a reader that maps a row id to a value, and a set of callbacks for facts kept
 * outside the settings, such as the folder count or the output device. Expected texts and row
 * orders are written out literally, so a changed label, default or position has to be changed here
 * too.
 */
#include "core/settings/setting_rows.h"
#include "test_strings.h"
#include "core/settings/settings_labels.h"
#include "core/settings/settings_registry.h"
#include "l10n/text_catalog.h"

#include <gtest/gtest.h>

#include <set>

namespace lumora::settings {
namespace {

using lumora::test::qs;

// Keeps the order of the rows, so comparing the result checks the sequence as well as the
// membership, and a failure prints readable ids.
QStringList ids(const std::vector<const SettingDef*>& defs) {
    QStringList out;
    for (const SettingDef* d : defs)
        out << d->id;
    return out;
}

// Takes any language code, also one without texts of its own: "fr" gives the English ones in the
// folder summary test below.
Localizer localizer(const char* language) {
    return Localizer(QString::fromLatin1(language), l10n::textCatalog());
}

const SettingsRegistry& registry() {
    return defaultSettingsRegistry();
}

// Adding a row changes the first count; adding a stored one changes both. With 66 rows and 45
// keys, 21 rows keep nothing in the store under a key of their own.
TEST(Registry, HoldsSixtySixRowsWithFortyFiveDistinctKeys) {
    const auto all = allSettings();
    ASSERT_EQ(all.size(), 66u);
    EXPECT_EQ(registry().keys().size(), 45);
    std::set<QString> idSet, keySet;
    for (const SettingDef& d : all) {
        // insert() reports false for a value already in the set, so a duplicate id fails here and
        // is printed by name.
        EXPECT_TRUE(idSet.insert(d.id).second) << qPrintable(d.id);
        // Key and codec come together or not at all: a key without a codec could not be decoded,
        // and a codec without a key would have nothing to read.
        EXPECT_EQ(d.key.isEmpty(), d.codec == nullptr) << qPrintable(d.id);
        // A row placed on a page must name a section, and a row without a page must not name one.
        EXPECT_EQ(d.page.has_value(), !d.section.isEmpty()) << qPrintable(d.id);
        if (!d.key.isEmpty()) {
            EXPECT_TRUE(d.key.startsWith(qs("settings."))) << qPrintable(d.key);
            // Two rows sharing a key would overwrite each other's value. Keyless rows are left
            // out, since their empty keys would count as duplicates.
            EXPECT_TRUE(keySet.insert(d.key).second) << qPrintable(d.key);
        }
    }
    // Spot checks of the registration order.
    EXPECT_EQ(setting(SettingRow::themeMode).id, qs("mode"));
    EXPECT_EQ(setting(SettingRow::developerMode).id, qs("developer-mode"));
    EXPECT_EQ(setting(SettingRow::gapless).id, qs("gapless"));
    EXPECT_EQ(setting(SettingRow::eqUserPresets).id, qs("eq-user-presets"));
}

struct DefaultCase {
    const char* id;
    // Empty for a row that has no key in the store.
    const char* key;
    // A default-constructed value stands for "nothing chosen", as the language row has it.
    SettingValue value;
};

class Defaults : public ::testing::TestWithParam<DefaultCase> {};

// Reads through the row itself, not through its default field, so the path from key to fallback is
// covered. Keyless rows take the same path and must give their default too.
TEST_P(Defaults, EmptyStoreReadsTheDeclaredDefault) {
    const DefaultCase& c = GetParam();
    const SettingDef* d = findSetting(qs(c.id));
    // Has to stop the test here, because the pointer is dereferenced on the next line.
    ASSERT_TRUE(d) << c.id;
    EXPECT_EQ(d->key, qs(c.key));
    const MemoryPreferenceStore empty(settingsAllowList(registry()));
    EXPECT_EQ(d->read(empty), c.value) << c.id;
}

// Ten band gains in one string. The bands are compared as text, so the number of entries and the
// "0.0" form both matter.
const QString kFlat = qs("0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0");

// Lists the 45 stored keys and two keyless rows, gapless and session. A new stored setting needs a
// line here, or its default goes unchecked.
INSTANTIATE_TEST_SUITE_P(
    Table, Defaults,
    ::testing::Values(
        DefaultCase{"mode", "settings.themeMode", qs("dark")},
        DefaultCase{"palette", "settings.paletteId", qs("sea_chart")},
        DefaultCase{"font", "settings.appFont", qs("brand")},
        DefaultCase{"transparency", "settings.bgTransparency", 0.0},
        DefaultCase{"blur", "settings.bgBlur", true},
        DefaultCase{"cover", "settings.artworkStyle", qs("vinyl")},
        DefaultCase{"meters", "settings.playerMeter", qs("off")},
        DefaultCase{"bit-perfect-badge", "settings.player.bitPerfectBadge", qs("card")},
        DefaultCase{"spin", "settings.spinArtwork", true},
        DefaultCase{"color-from-artwork", "settings.colorFromArtwork", true},
        DefaultCase{"name-mode", "settings.displayNameMode", qs("originalFirst")},
        DefaultCase{"han-viet", "settings.showAutoHanViet", false},
        DefaultCase{"language", "settings.locale", SettingValue{}},
        DefaultCase{"scan-on-startup", "settings.library.scanOnStartup", true},
        DefaultCase{"library-folder-playlist", "settings.library.folderPlaylist", false},
        DefaultCase{"gapless", "", true}, DefaultCase{"session", "", true},
        DefaultCase{"usb-exclusive", "settings.audio.usbExclusive", false},
        DefaultCase{"usb-dsd-mode", "settings.audio.usbDsdMode", qs("native")},
        DefaultCase{"developer-mode", "settings.developerMode", false},
        DefaultCase{"layout-sidebar-width", "settings.layout.sidebarWidth", 300.0},
        DefaultCase{"layout-sidebar-collapsed", "settings.layout.sidebarCollapsed", false},
        DefaultCase{"layout-right-panel-open", "settings.layout.rightPanelOpen", true},
        DefaultCase{"layout-right-panel-mode", "settings.layout.rightPanelMode", qs("nowPlaying")},
        DefaultCase{"layout-right-panel-width", "settings.layout.rightPanelWidth", 320.0},
        DefaultCase{"layout-listening-mode", "settings.layout.listeningMode", false},
        DefaultCase{"layout-library-view-mode", "settings.layout.libraryViewMode", qs("list")},
        DefaultCase{"layout-library-sort", "settings.layout.librarySort", qs("recent")},
        DefaultCase{"layout-library-filter", "settings.layout.libraryFilter", qs("all")},
        DefaultCase{"lyrics-show-translation", "settings.lyrics.showTranslation", false},
        DefaultCase{"lyrics-text-scale", "settings.lyrics.textScale", 1.0},
        DefaultCase{"lyrics-keep-screen-on", "settings.lyrics.keepScreenOn", true},
        DefaultCase{"layout-stats-range", "settings.layout.statsRange", qs("week")},
        DefaultCase{"sleep-timer-minutes", "settings.sleepTimer.minutes", 30.0},
        DefaultCase{"sleep-timer-fade", "settings.sleepTimer.fade", true},
        DefaultCase{"sleep-timer-finish-track", "settings.sleepTimer.finishTrack", false},
        DefaultCase{"replaygain-mode", "settings.replayGain.mode", qs("off")},
        DefaultCase{"replaygain-preamp", "settings.replayGain.preamp", 0.0},
        DefaultCase{"replaygain-prevent-clipping", "settings.replayGain.preventClipping", true},
        DefaultCase{"replaygain-fallback", "settings.replayGain.fallback", 0.0},
        DefaultCase{"eq-enabled", "settings.audio.eq.enabled", false},
        DefaultCase{"eq-preset", "settings.audio.eq.preset", qs("flat")},
        DefaultCase{"eq-bands", "settings.audio.eq.bands", kFlat},
        DefaultCase{"eq-preamp", "settings.audio.eq.preamp", 0.0},
        DefaultCase{"eq-auto-preamp", "settings.audio.eq.autoPreamp", true},
        DefaultCase{"eq-modified", "settings.audio.eq.modified", false},
        DefaultCase{"eq-user-presets", "settings.audio.eq.userPresets", qs("[]")}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "bit-perfect-badge" becomes "bit_perfect_badge". The ids must stay distinct after this
        // replacement.
        std::string n = info.param.id;
        for (char& ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

struct ClampCase {
    const char* id;
    double stored;
    double expected;
};

// Covers both ends: a stored sidebar width of 250 reads as the lower limit 280, a transparency of
// 0.9 as the upper limit 0.7. The value is moved to the nearest limit, not replaced by the
// default, which for the sidebar would be 300.
TEST(Registry, StoredNumbersReadClampedIntoTheirRanges) {
    for (const ClampCase& c :
         {ClampCase{"eq-preamp", 3.0, 0.0}, ClampCase{"replaygain-fallback", -25.0, -20.0},
          ClampCase{"sleep-timer-minutes", 0.5, 1.0},
          ClampCase{"layout-sidebar-width", 250.0, 280.0}, ClampCase{"transparency", 0.9, 0.7},
          ClampCase{"lyrics-text-scale", 2.0, 1.6}}) {
        // The lookup is dereferenced directly, so each id in the list above must name an existing
        // row.
        const SettingDef& d = *findSetting(qs(c.id));
        // The number goes in under the row's own key, out of range as a hand-edited file could
        // hold it.
        MemoryPreferenceStore store(settingsAllowList(registry()), {{d.key, c.stored}});
        EXPECT_EQ(d.read(store), SettingValue(c.expected)) << c.id;
    }
}

TEST(Registry, PagesAndSectionsInTheirOrder) {
    QStringList pages;
    for (const SettingsPageDef* p : registry().pages())
        pages << pageIdText(p->id);
    EXPECT_EQ(pages, (QStringList{"settings.appearance", "settings.names", "settings.language",
                                  "settings.library", "settings.playback", "settings.audio",
                                  "settings.about", "settings.experimental"}));
    // Counts the sections of all pages together; the audio page accounts for five of them.
    EXPECT_EQ(settingsSections().size(), 15u);
    QStringList audio;
    for (const SettingsSectionDef* s : registry().sectionsOf(SettingsPageId::audio))
        audio << QString::fromLatin1(s->id);
    EXPECT_EQ(audio,
              (QStringList{"audio_output", "audio_usb", "audio_eq", "audio_dsd", "audio_notes"}));
    // A section id without rows yields an empty list, not an error.
    EXPECT_TRUE(registry().defsOfSection(u"flags").empty());
}

struct VisibilityCase {
    SettingsPageId page;
    bool scanner;
    bool devTools;
    QStringList expected;
};

// The lists are exact, so a row that appears without its condition fails just like one that is
// missing.
TEST(Registry, VisibleRowsFollowScannerDeveloperToolsAndPlatform) {
    const QStringList appearance = {
        "mode",   "palette",           "font", "transparency",      "blur", "cover",
        "meters", "bit-perfect-badge", "spin", "color-from-artwork"};
    const QStringList library = {"folders", "rescan", "library-scan-progress",
                                 "library-last-scanned", "scan-on-startup"};
    // Holds with the scanner and the developer tools both on. Rows such as usb-exclusive and
    // eq-bands exist in the table but are not part of this page's list.
    const QStringList audio = {"output",           "exclusive",   "volume-info", "eq-soon",
                               "replaygain-entry", "dsd-windows", "audio-notes"};
    const QStringList dev = {"dev-tokens", "dev-components", "dev-usb", "dev-aaudio",
                             "dev-playback-log"};
    // The element type is spelled out in each entry because a range-for cannot deduce a type from
    // bare nested braces.
    for (const VisibilityCase& c : {
             VisibilityCase{SettingsPageId::appearance, false, false, appearance},
             VisibilityCase{SettingsPageId::library, false, false, {}},
             VisibilityCase{SettingsPageId::library, true, false, library},
             VisibilityCase{SettingsPageId::audio, true, true, audio},
             VisibilityCase{SettingsPageId::experimental, true, false, {}},
             VisibilityCase{SettingsPageId::experimental, true, true, dev},
             VisibilityCase{SettingsPageId::playback, false, false, {"gapless", "session"}},
             VisibilityCase{SettingsPageId::about, false, false, {"about-header", "licenses"}},
         }) {
        EXPECT_EQ(ids(registry().defsOfPage(c.page, settingsEnvOf(c.scanner, c.devTools))),
                  c.expected)
            << qPrintable(pageIdText(c.page)) << " scanner=" << c.scanner << " dev=" << c.devTools;
    }
    // A page is listed under the same condition that gives it rows above: the library needs the
    // scanner, the experimental page the developer tools. Otherwise the settings would offer an
    // empty page.
    const SettingsPageDef& libraryPage = registry().pageOf(SettingsPageId::library);
    const SettingsPageDef& experimental = registry().pageOf(SettingsPageId::experimental);
    EXPECT_FALSE(SettingsRegistry::isListed(libraryPage, settingsEnvOf(false)));
    EXPECT_TRUE(SettingsRegistry::isListed(libraryPage, settingsEnvOf(true)));
    EXPECT_FALSE(SettingsRegistry::isListed(experimental, settingsEnvOf(true, false)));
    EXPECT_TRUE(SettingsRegistry::isListed(experimental, settingsEnvOf(true, true)));
}

// A search hit has to lead to a page, so rows that are only stored must stay out of the list.
TEST(Registry, SearchListHoldsOnlyRowsOnAPage) {
    for (const SettingDef* d : registry().searchable())
        EXPECT_TRUE(d->page.has_value()) << qPrintable(d->id);
}

struct FolderSummaryCase {
    const char* language;
    int folders;
    const char* expected;
};

// Zero has its own sentence in both languages. English separates "1 folder" from "7 folders",
// Vietnamese uses one form for both, and the unknown "fr" falls back to English.
TEST(Registry, LibrarySummaryCountsFoldersInBothLanguages) {
    for (const FolderSummaryCase& c :
         {FolderSummaryCase{"en", 0, "No folders"}, FolderSummaryCase{"en", 1, "1 folder"},
          FolderSummaryCase{"en", 7, "7 folders"}, FolderSummaryCase{"vi", 0, "Chưa có thư mục"},
          FolderSummaryCase{"vi", 1, "1 thư mục"}, FolderSummaryCase{"vi", 12, "12 thư mục"},
          FolderSummaryCase{"fr", 2, "2 folders"}}) {
        SettingsNeighbours n;
        n.libraryFolderCount = [&] { return c.folders; };
        // The reader is left empty, as this summary is made from the folder count alone.
        EXPECT_EQ(registry().summaryOf(SettingsPageId::library, localizer(c.language), {}, n),
                  qs(c.expected));
    }
}

TEST(Registry, PageSummaries) {
    SettingsNeighbours n;
    // Holds only the values that differ from the defaults; the reader below looks here first.
    std::map<QString, SettingValue> values;
    // Captures the map by reference, so values written later in the test are seen by the next
    // summary without making a new reader.
    const SettingReader reader = [&](QStringView id) {
        const auto it = values.find(id.toString());
        return it != values.end() ? it->second : findSetting(id)->defaultValue;
    };
    const Localizer en = localizer("en"), vi = localizer("vi");
    EXPECT_EQ(registry().summaryOf(SettingsPageId::playback, en, reader, n),
              qs("Gapless · Remember session"));
    // Four parts only: the meter is "off" by default and is left out instead of being named.
    EXPECT_EQ(registry().summaryOf(SettingsPageId::appearance, en, reader, n),
              qs("Dark · Night Sea Chart · Be Vietnam Pro · Vinyl"));
    values[qs("meters")] = qs("vu");
    values[qs("palette")] = qs("ink_gold");
    values[qs("bit-perfect-badge")] = qs("both");
    // With the meter set to "vu" a fifth part appears. The badge setting was changed as well but
    // adds nothing to the line.
    EXPECT_EQ(registry().summaryOf(SettingsPageId::appearance, vi, reader, n),
              qs("Tối · Mực & Vàng cổ · Be Vietnam Pro · Đĩa than · VU kim"));
    EXPECT_EQ(registry().summaryOf(SettingsPageId::language, en, reader, n), qs("System default"));
    // No version callback is set yet, so the line is the bare name with no separator after it.
    EXPECT_EQ(registry().summaryOf(SettingsPageId::about, en, reader, n), qs("Lumora"));
    n.appVersion = [] { return std::optional<QString>(qs("0.4.23")); };
    EXPECT_EQ(registry().summaryOf(SettingsPageId::about, vi, reader, n),
              qs("Lumora · Phiên bản 0.4.23"));
    EXPECT_EQ(registry().summaryOf(SettingsPageId::audio, en, reader, n),
              qs("Automatic (system default)"));
    // The choice carries only the device id and the exclusive flag. The name shown comes from the
    // device list on the next line, matched by that id, and the flag adds the last part.
    n.audioOutput = [] { return AudioOutputChoice{qs("alsa/hw:1,0"), true}; };
    n.outputDevices = [] { return std::vector<OutputDevice>{{qs("alsa/hw:1,0"), qs("USB DAC")}}; };
    EXPECT_EQ(registry().summaryOf(SettingsPageId::audio, vi, reader, n),
              qs("USB DAC · Độc quyền"));
}

TEST(Labels, TransparencyAndOptionsInBothLanguages) {
    const Localizer en = localizer("en"), vi = localizer("vi");
    EXPECT_EQ(labels::transparency(en, 0.0), qs("Off"));
    // The value is rounded to whole percent before it is judged: 0.004 is 0.4 %, rounds to 0 and
    // reads as off, while 0.006 rounds up to 1 %.
    EXPECT_EQ(labels::transparency(vi, 0.004), qs("Tắt"));
    EXPECT_EQ(labels::transparency(en, 0.006), qs("1%"));
    EXPECT_EQ(labels::transparency(en, 0.35), qs("35%"));
    EXPECT_EQ(labels::transparency(en, 0.7), qs("70%"));

    QStringList languageOptions;
    for (const SettingOption& o : setting(SettingRow::locale).options)
        languageOptions << o.labelText(vi);
    // Language names stay in their own language whatever the interface uses; only the system entry
    // is translated.
    EXPECT_EQ(languageOptions, (QStringList{"Theo hệ thống", "English", "Tiếng Việt"}));
    // Options are taken by position, so reordering them breaks these checks even where the texts
    // stay the same.
    EXPECT_EQ(setting(SettingRow::themeMode).options[0].labelText(vi), qs("Theo hệ thống"));
    EXPECT_EQ(setting(SettingRow::playerMeter).options[3].labelText(en), qs("Peak meter"));
    EXPECT_EQ(en.text(setting(SettingRow::devPlaybackLog).title), qs("Playback event log (dev)"));
    // This row's title comes out as its id, not as a translated text.
    EXPECT_EQ(vi.text(setting(SettingRow::sidebarWidth).title), qs("layout-sidebar-width"));
}

TEST(Labels, EveryRowTextExistsInBothLanguages) {
    const Localizer en = localizer("en"), vi = localizer("vi");
    for (const SettingDef& d : allSettings()) {
        for (const LocalizedText t : {d.title, d.subtitle, d.keywords}) {
            // Empty texts have nothing to translate and literal ones are shown as they stand, so
            // neither needs a catalogue entry.
            if (t.isEmpty() || t.literal)
                continue;
            // An English text equal to its own id counts as missing from the catalogue.
            EXPECT_NE(en.text(t), QString::fromLatin1(t.id)) << t.id;
            EXPECT_FALSE(vi.text(t).isEmpty()) << t.id;
        }
    }
}

}  // namespace
}  // namespace lumora::settings
