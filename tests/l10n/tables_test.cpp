/*
 * Checks that the text tables are well formed and have an entry for the ids the program asks for.
 * Those ids are gathered in two ways, by scanning the sources under app for literal ids and by
 * running the settings core against a catalog that records its lookups. Both lists end in
 * missingTextIds, which must return nothing. The scan and missingTextIds are themselves tested on
 * small inputs first.
 */
#include "core/settings/setting_rows.h"
#include "test_strings.h"
#include "core/settings/settings_registry.h"
#include "l10n/text_catalog.h"
#include "l10n/text_tables.h"
#include "text_id_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

bool filled(const char* text) {
    return text != nullptr && *text != '\0';
}

TEST(TextTables, EveryEntryHasBothLanguagesAndAUniqueDottedId) {
    // At least two parts joined by single dots: shell.nav.home matches, home and shell..home do
    // not.
    static const QRegularExpression dotted(
        QStringLiteral(R"(^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)+$)"));
    std::map<std::string, std::string> areaOfId;
    std::set<std::string> areaNames;
    size_t entries = 0;
    for (const TextArea& area : textAreas()) {
        EXPECT_TRUE(areaNames.insert(area.name).second) << area.name;
        // Texts and counts share one id space across the areas. emplace leaves an existing entry
        // alone, so on a duplicate the iterator still names the area that had the id first.
        const auto claim = [&](const char* id) {
            EXPECT_TRUE(dotted.match(qs(id)).hasMatch()) << id;
            const auto [it, fresh] = areaOfId.emplace(id, area.name);
            EXPECT_TRUE(fresh) << id << " is in " << it->second << " and " << area.name;
            ++entries;
        };
        for (const TextEntry& e : area.texts) {
            claim(e.id);
            EXPECT_TRUE(filled(e.en)) << e.id;
            EXPECT_TRUE(filled(e.vi)) << e.id;
        }
        for (const CountEntry& e : area.counts) {
            claim(e.id);
            EXPECT_TRUE(filled(e.enOne) && filled(e.enOther) && filled(e.vi)) << e.id;
            // A plural form that does not show its count would read as a fixed number.
            EXPECT_TRUE(qs(e.enOther).contains(u"%n")) << e.id;
            EXPECT_TRUE(qs(e.vi).contains(u"%n")) << e.id;
        }
    }
    // Guards against passing on empty tables, where the loops above would check nothing.
    EXPECT_GT(entries, 100u);
}

// Ids are compared exactly and returned in order of first appearance: of the five passed in the
// last check, the known one is dropped, the repeated one is kept once, and the empty id and the
// one with a capital S count as unknown.
TEST(TextTables, MissingTextIdsNamesUnknownIdsOnce) {
    EXPECT_TRUE(missingTextIds({}).isEmpty());
    EXPECT_TRUE(missingTextIds({qs("shell.nav.home"), qs("page.appearance"),
                                qs("folder.playlistSummary.files"), qs("quality.clearBody")})
                    .isEmpty());
    EXPECT_EQ(missingTextIds({qs("shell.nav.home"), qs("shell.nav.nowhere"), qs(""),
                              qs("shell.nav.nowhere"), qs("Shell.nav.home")}),
              (QStringList{qs("shell.nav.nowhere"), qs(""), qs("Shell.nav.home")}));
}

// In QML both quote styles and spaces around the id are accepted, while qsTr and an id held in a
// variable are passed over. In C++ text and count are taken from l10n, by dot or arrow, but not
// from label or other.
TEST(TextIdScan, FindsLiteralIdsInQmlAndCpp) {
    const QString qml = qs(R"src(
        Label { text: qsTrId("shell.nav.home") }
        Label { text: qsTrId( 'folder.playlistSummary.files' , count) }
        property var ids: [QT_TRID_NOOP("page.notFound.title")]
        Label { text: qsTr("not an id") + qsTrId(dynamicId) }
    )src");
    EXPECT_EQ(test::qmlTextIds(qml),
              (QStringList{qs("shell.nav.home"), qs("folder.playlistSummary.files"),
                           qs("page.notFound.title")}));
    const QString cpp = qs(R"src(
        return l10n.text("summary.gapless") + l10n->count("quality.clearBody", n);
        const QString t = qtTrId("shell.nav.search");
        label->text("not through the tables"); other.text("nor this");
    )src");
    EXPECT_EQ(test::cppTextIds(cpp), (QStringList{qs("summary.gapless"), qs("quality.clearBody"),
                                                  qs("shell.nav.search")}));
}

TEST(TextIdScan, EveryIdTheSourcesAskForHasAnEntryInBothLanguages) {
    // Reads the sources from disk at the path compiled in, so the tree must still be there when
    // the test runs.
    const std::vector<test::ScannedId> used =
        test::textIdsBelow(QStringLiteral(LUMORA_SOURCE_DIR "/app"));
    QStringList ids;
    for (const test::ScannedId& u : used)
        ids << u.id;
    // The settings core asks for literal ids: the scan must see them.
    EXPECT_TRUE(ids.contains(qs("summary.gapless"))) << ids.join(u' ').toStdString();
    // missingTextIds gives an id once, so the inner loop goes back over the uses to report each
    // place that asks for it.
    for (const QString& id : missingTextIds(ids)) {
        for (const test::ScannedId& u : used)
            if (u.id == id)
                ADD_FAILURE() << "no text for \"" << id.toStdString() << "\" used in "
                              << u.file.toStdString();
    }
}

// Records every id the settings core looks up, found or not.
class RecordingCatalog final : public settings::TextCatalog {
public:
    QString lookup(std::string_view id, QStringView languageCode) const override {
        // A string_view need not end in a null character, so its length is passed on.
        ids.insert(QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())));
        return textCatalog().lookup(id, languageCode);
    }
    mutable std::set<QString> ids;
};

TEST(TextTables, EveryTextTheSettingsCoreAsksForHasAnEntry) {
    using namespace settings;
    RecordingCatalog catalog;
    const SettingsRegistry& registry = defaultSettingsRegistry();
    for (const char* language : {"en", "vi"}) {
        const Localizer l10n(qs(language), catalog);
        for (const SettingDef& d : allSettings()) {
            for (const LocalizedText& t : {d.title, d.subtitle, d.keywords})
                l10n.text(t);
            // A summary may depend on the value, so it is called with each option and then with
            // the default, which also covers settings without options.
            for (const SettingOption& o : d.options) {
                o.labelText(l10n);
                if (d.summary)
                    d.summary(l10n, o.value);
            }
            if (d.summary)
                d.summary(l10n, d.defaultValue);
            if (d.slider && d.slider->valueLabel)
                d.slider->valueLabel(l10n, d.slider->min);
        }
        for (const SettingsPageDef& p : settingsPages()) {
            l10n.text(p.title);
            l10n.text(p.emptyText);
        }
        for (const SettingsSectionDef& s : settingsSections())
            l10n.text(s.title);
        // Listed by hand, so a group added to the enum is covered only once it is added here.
        for (SettingsPageGroup g : {SettingsPageGroup::personalization, SettingsPageGroup::music,
                                    SettingsPageGroup::other})
            l10n.text(groupTitle(g));
        const SettingReader defaults = [](QStringView id) {
            const SettingDef* d = findSetting(id);
            return d ? d->defaultValue : SettingValue{};
        };
        for (int folders : {0, 1, 3}) {
            SettingsNeighbours n;
            n.libraryFolderCount = [folders] { return folders; };
            n.audioOutput = [] { return AudioOutputChoice{std::nullopt, true}; };
            n.appVersion = [] { return std::optional<QString>(qs("1.0")); };
            for (const SettingsPageDef& p : settingsPages())
                registry.summaryOf(p.id, l10n, defaults, n);
        }
    }
    ASSERT_GT(catalog.ids.size(), 80u);
    const QStringList asked(catalog.ids.begin(), catalog.ids.end());
    EXPECT_EQ(missingTextIds(asked), QStringList{});
}

}  // namespace
}  // namespace lumora::l10n
