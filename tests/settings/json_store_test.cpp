/*
 * Checks the JSON settings store against real files in a temporary folder: what a write leaves on
 * disk, what a new store reads back, and what happens when the file is damaged, holds entries that
 * cannot be used, or cannot be read or written. The tests open a store, act on it, then compare
 * its answers with the raw file, so a value held in memory alone does not pass for a saved one.
 * Two tables of file contents drive the damaged and the unread cases, and the application log is
 * captured where a warning is part of the contract.
 */
#include "core/app_logger.h"
#include "test_strings.h"
#include "core/settings/json_preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "temp_dir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace lumora::settings {
namespace {

using lumora::test::qs;

// Opens the store the way the application does. A failure is recorded with its message and gives
// null, so callers assert on the pointer before using it. The message is asked for on failure
// alone, as a good result has no error to show.
std::unique_ptr<JsonPreferenceStore> openStore(const QString& path) {
    auto r = createSettingsStorage(path);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : qPrintable(r.error().message));
    return r.ok() ? std::move(r).value() : nullptr;
}

// Lists the copies put beside the settings file. The pattern needs a dot and a suffix after
// "settings.json", so the settings file itself is not in the list, and an empty list means nothing
// was set aside.
QStringList setAsideFiles(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("settings.json.*")}, QDir::Files);
}

// Captures the application log for the life of the object.
class LogCapture {
public:
    // The sink holds the address of this object, so the object must stay in place until the
    // destructor takes the sink away.
    LogCapture() {
        appLogger().setSink([this](const AppLogger::Entry& e) { entries.push_back(e); });
    }
    // Installs an empty sink and does not bring back an earlier one, so two captures should not
    // overlap: the end of the inner one would also end the outer one.
    ~LogCapture() { appLogger().setSink({}); }
    std::vector<AppLogger::Entry> entries;
};

// The kind of a value must survive the trip as well as the value. The string "true" is the telling
// case: read back as a bool, it would no longer be the preset name that was stored.
TEST(JsonStore, ValuesSurviveReopeningWithTheirKindsKeptApart) {
    test::TempDir dir;
    // The test does not make the "support" folder, so the store has to create it for the first
    // write to succeed.
    const QString path = dir.filePath(QStringLiteral("support/settings.json"));
    {
        auto store = openStore(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->writeBool(qs("settings.bgBlur"), false));
        ASSERT_TRUE(store->writeDouble(qs("settings.bgTransparency"), 0.35));
        ASSERT_TRUE(store->writeString(qs("settings.audio.eq.preset"), qs("true")));
        ASSERT_TRUE(store->writeString(qs("settings.audio.deviceId"), qs("alsa/hw:1,0")));
        // Written and then removed, so the key must be gone from the file, not left there with an
        // empty value.
        ASSERT_TRUE(store->remove(qs("settings.audio.deviceId")));
    }
    // Reads the file with Qt's own parser, independent of the store, to see which JSON kind each
    // value was given.
    const QJsonObject json =
        QJsonDocument::fromJson(dir.read(qs("support/settings.json"))).object();
    EXPECT_TRUE(json.value(qs("settings.bgBlur")).isBool());
    EXPECT_TRUE(json.value(qs("settings.bgTransparency")).isDouble());
    EXPECT_TRUE(json.value(qs("settings.audio.eq.preset")).isString());
    EXPECT_FALSE(json.contains(qs("settings.audio.deviceId")));

    // The first store went out of scope above, so these values can come from the file alone. A
    // read gives a result that holds an optional: the arrow passes the result and value() throws
    // if the key is absent.
    auto reopened = openStore(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->readBool(qs("settings.bgBlur"))->value(), false);
    EXPECT_DOUBLE_EQ(reopened->readDouble(qs("settings.bgTransparency"))->value(), 0.35);
    EXPECT_EQ(reopened->readString(qs("settings.audio.eq.preset"))->value(), qs("true"));
    EXPECT_TRUE(reopened->setAsidePath().isEmpty());
}

// Refusals come in two sorts: a key that is not on the list, for reads and removals as well as
// writes, and a value whose kind does not fit its key. The error for a foreign key names that key.
TEST(JsonStore, RefusesKeysOutsideTheAllowListAndValuesOfTheWrongKind) {
    test::TempDir dir;
    auto store = openStore(dir.filePath(qs("settings.json")));
    ASSERT_TRUE(store);
    const Result<void> foreign = store->writeString(qs("settings.unknown"), qs("x"));
    ASSERT_FALSE(foreign);
    EXPECT_TRUE(foreign.error().message.contains(qs("settings.unknown")));
    EXPECT_FALSE(store->readBool(qs("theme")));
    EXPECT_FALSE(store->remove(qs("settings.unknown")));
    EXPECT_FALSE(store->writeString(qs("settings.bgBlur"), qs("true")));
    // Infinity is a double, so the kind fits, but JSON has no way to write it.
    EXPECT_FALSE(
        store->writeDouble(qs("settings.bgTransparency"), std::numeric_limits<double>::infinity()));
    // No file yet: opening a store on a missing path creates nothing, and a refused write must not
    // save either.
    EXPECT_FALSE(QFile::exists(dir.filePath(qs("settings.json"))));
}

// The lists are compared in order, so adding, removing or moving a setting in the registry means
// changing this list too. The last two entries, the device id and the exclusive flag, are the
// output keys that follow the 45 registry keys.
TEST(JsonStore, AllowListIsTheRegistryKeysThenTheTwoOutputKeys) {
    test::TempDir dir;
    auto store = openStore(dir.filePath(qs("settings.json")));
    ASSERT_TRUE(store);
    const QStringList expected = {"settings.themeMode",
                                  "settings.paletteId",
                                  "settings.appFont",
                                  "settings.bgTransparency",
                                  "settings.bgBlur",
                                  "settings.artworkStyle",
                                  "settings.playerMeter",
                                  "settings.player.bitPerfectBadge",
                                  "settings.spinArtwork",
                                  "settings.colorFromArtwork",
                                  "settings.displayNameMode",
                                  "settings.showAutoHanViet",
                                  "settings.locale",
                                  "settings.library.scanOnStartup",
                                  "settings.library.folderPlaylist",
                                  "settings.audio.usbExclusive",
                                  "settings.audio.usbDsdMode",
                                  "settings.developerMode",
                                  "settings.layout.sidebarWidth",
                                  "settings.layout.sidebarCollapsed",
                                  "settings.layout.rightPanelOpen",
                                  "settings.layout.rightPanelMode",
                                  "settings.layout.rightPanelWidth",
                                  "settings.layout.listeningMode",
                                  "settings.layout.libraryViewMode",
                                  "settings.layout.librarySort",
                                  "settings.layout.libraryFilter",
                                  "settings.lyrics.showTranslation",
                                  "settings.lyrics.textScale",
                                  "settings.lyrics.keepScreenOn",
                                  "settings.layout.statsRange",
                                  "settings.sleepTimer.minutes",
                                  "settings.sleepTimer.fade",
                                  "settings.sleepTimer.finishTrack",
                                  "settings.replayGain.mode",
                                  "settings.replayGain.preamp",
                                  "settings.replayGain.preventClipping",
                                  "settings.replayGain.fallback",
                                  "settings.audio.eq.enabled",
                                  "settings.audio.eq.preset",
                                  "settings.audio.eq.bands",
                                  "settings.audio.eq.preamp",
                                  "settings.audio.eq.autoPreamp",
                                  "settings.audio.eq.modified",
                                  "settings.audio.eq.userPresets",
                                  "settings.audio.deviceId",
                                  "settings.audio.exclusive"};
    // Guards the list above against a slip when it is edited; the comparison with the store
    // follows.
    EXPECT_EQ(expected.size(), 47);
    EXPECT_EQ(store->allowedKeys(), expected);
}

// One damaged file: the bytes on disk, the entries to be rescued from them, and the allowed keys
// that must read as absent afterwards. The name becomes part of the test's name.
struct DamagedCase {
    const char* name;
    QByteArray bytes;
    // Entries that must survive, as (key, JSON value text).
    std::vector<std::pair<const char*, QByteArray>> kept;
    std::vector<const char*> dropped;
};

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

// Walks one damaged file through three openings: the first rescues what it can and copies the
// original aside, the second finds a sound file, and the third meets new damage. The store is
// released before each reopening, so each one starts from the disk.
TEST_P(DamagedFile, OpensWithWhatIsSoundAndKeepsTheOriginalAside) {
    const DamagedCase& c = GetParam();
    test::TempDir dir;
    const QString path = dir.write(qs("settings.json"), c.bytes);
    LogCapture log;

    auto store = openStore(path);
    ASSERT_TRUE(store);
    for (const auto& [key, json] : c.kept) {
        // The expected text is a bare value such as false or 0.25. The brackets make it a document
        // the parser takes, and element 0 is the value itself. The comparison is with the file, so
        // the rescue must already have been written back by the opening.
        const QJsonValue expected = QJsonDocument::fromJson("[" + json + "]").array().at(0);
        const QJsonObject now = QJsonDocument::fromJson(dir.read(qs("settings.json"))).object();
        EXPECT_EQ(now.value(qs(key)), expected) << c.name << " lost " << key;
    }
    // Reads each dropped key as all three kinds. A kind that does not fit is refused and an absent
    // value is an empty optional; valueOr turns the refusal into an empty optional too, so one
    // check covers both.
    for (const char* key : c.dropped) {
        EXPECT_FALSE(store->readBool(qs(key)).valueOr(std::nullopt).has_value()) << key;
        EXPECT_FALSE(store->readString(qs(key)).valueOr(std::nullopt).has_value()) << key;
        EXPECT_FALSE(store->readDouble(qs(key)).valueOr(std::nullopt).has_value()) << key;
    }
    // The untouched original sits beside the rewritten file.
    EXPECT_TRUE(store->foundDamaged());
    EXPECT_EQ(setAsideFiles(dir.path()), QStringList{qs("settings.json.damaged")}) << c.name;
    // Compared byte for byte, since the copy is what a user has left to recover lost entries from.
    EXPECT_EQ(dir.read(qs("settings.json.damaged")), c.bytes);
    EXPECT_EQ(store->setAsidePath(), dir.filePath(qs("settings.json.damaged")));
    EXPECT_FALSE(log.entries.empty());
    // The first thing logged must be a warning, so the loss does not pass unnoticed.
    EXPECT_EQ(log.entries.front().level, AppLogger::Level::Warning);

    // The rewritten file is clean: opening it again sets nothing aside.
    store.reset();
    auto again = openStore(path);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->foundDamaged());
    // The path tells of this opening alone: it is empty here although the copy from the earlier
    // opening is still in the folder.
    EXPECT_TRUE(again->setAsidePath().isEmpty());
    EXPECT_EQ(dir.read(qs("settings.json.damaged")), c.bytes);

    // Damaged again later: the copy is of the last damaged file.
    again.reset();
    // One name serves for all copies. The new damage replaces the older copy, so the folder does
    // not fill up with them.
    dir.write(qs("settings.json"), "not json");
    auto later = openStore(path);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->foundDamaged());
    EXPECT_EQ(setAsideFiles(dir.path()), QStringList{qs("settings.json.damaged")});
    EXPECT_EQ(dir.read(qs("settings.json.damaged")), QByteArray("not json"));
}

// A sound file for the truncated case to cut. The preset value is a string that itself holds a
// comma, braces and escaped quotes, so a rescue that splits the text at commas or braces would
// break it.
const QByteArray kSound =
    "{\n"
    "    \"settings.audio.eq.userPresets\": \"[{\\\"name\\\": \\\"a, b\\\"}]\",\n"
    "    \"settings.bgBlur\": false,\n"
    "    \"settings.bgTransparency\": 0.25,\n"
    "    \"settings.themeMode\": \"light\"\n"
    "}\n";

// The truncated case keeps 24 characters from the start of the themeMode key: 20 for the quoted
// key, then a colon, a space, a quote and the "l" of "light". The half value is dropped and the
// three entries before it are kept. In the second case the unknown key survives the rescue, though
// the store would refuse to read it. A whole JSON array counts as damaged as well, because
// settings need an object at the top. The garbage starts with a zero byte, so its length is given;
// without it the array would be empty.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    ::testing::Values(
        DamagedCase{"truncated",
                    kSound.left(kSound.indexOf("\"settings.themeMode\"") + 24),
                    {{"settings.audio.eq.userPresets", "\"[{\\\"name\\\": \\\"a, b\\\"}]\""},
                     {"settings.bgBlur", "false"},
                     {"settings.bgTransparency", "0.25"}},
                    {"settings.themeMode"}},
        DamagedCase{"cut short with an unknown key",
                    "{\n    \"settings.bgBlur\": false,\n    \"settings.retired\": 3,\n"
                    "    \"settings.themeMode\": \"li",
                    {{"settings.bgBlur", "false"}, {"settings.retired", "3"}},
                    {"settings.themeMode"}},
        DamagedCase{"not an object", "[true, 1]", {}, {}},
        DamagedCase{"binary garbage", QByteArray("\x00\xff\xfe{{", 5), {}, {}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so the spaces
        // become underscores.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

// A file that reads whole but holds entries this version cannot use: a key it does not
// know (a retired setting, or one a newer version wrote) or a value of the wrong kind. It
// is not damaged: nothing is copied aside, every other setting is read, and the entries not
// read stay in the file through later writes; a value of the wrong kind gives way when its
// setting is written.
struct UnreadCase {
    // Goes into the test's name unchanged, so it must not hold spaces.
    const char* name;
    QByteArray bytes;
    std::vector<std::pair<const char*, QByteArray>> read;    // (key, JSON value text)
    std::vector<std::pair<const char*, QByteArray>> unread;  // kept in the file as they were
    std::vector<const char*> defaulted;                      // allowed keys read as absent
};

class UnreadEntries : public ::testing::TestWithParam<UnreadCase> {};

// Parses a single JSON value by wrapping it in an array. Comparing parsed values lets the store
// change spacing and layout when it rewrites the file.
QJsonValue jsonOf(const QByteArray& text) {
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// Follows one file through opening, a write to an unrelated key, reopening, and a write to each
// setting that fell back. The entries nobody can read must come through the first write unchanged,
// because the store rewrites the file as a whole.
TEST_P(UnreadEntries, AreKeptAndEverythingElseIsRead) {
    const UnreadCase& c = GetParam();
    test::TempDir dir;
    const QString path = dir.write(qs("settings.json"), c.bytes);
    LogCapture log;

    auto store = openStore(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->foundDamaged());
    EXPECT_TRUE(store->setAsidePath().isEmpty());
    EXPECT_EQ(setAsideFiles(dir.path()), QStringList{});
    EXPECT_EQ(dir.read(qs("settings.json")), c.bytes) << "opening alone writes nothing";
    for (const auto& [key, json] : c.read) {
        const QJsonValue expected = jsonOf(json);
        // The expected JSON value picks the typed read, as a read of another kind would be
        // refused.
        if (expected.isBool())
            EXPECT_EQ(store->readBool(qs(key))->value(), expected.toBool()) << key;
        else if (expected.isDouble())
            EXPECT_EQ(store->readDouble(qs(key))->value(), expected.toDouble()) << key;
        else
            EXPECT_EQ(store->readString(qs(key))->value(), expected.toString()) << key;
    }
    for (const char* key : c.defaulted) {
        EXPECT_FALSE(store->readBool(qs(key)).valueOr(std::nullopt).has_value()) << key;
        EXPECT_FALSE(store->readString(qs(key)).valueOr(std::nullopt).has_value()) << key;
        EXPECT_FALSE(store->readDouble(qs(key)).valueOr(std::nullopt).has_value()) << key;
        // The one setting that falls back is named in the log.
        EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(), [&](const auto& e) {
            // The key is looked for in the entry's error text, so a warning that does not say
            // which setting fell back is not enough.
            return e.level == AppLogger::Level::Warning && e.error.contains(qs(key));
        })) << key;
    }

    // Another setting written: every entry stays, the unread ones as they were.
    ASSERT_TRUE(store->writeBool(qs("settings.developerMode"), true));
    QJsonObject now = QJsonDocument::fromJson(dir.read(qs("settings.json"))).object();
    EXPECT_EQ(now.value(qs("settings.developerMode")), QJsonValue(true));
    for (const auto& [key, json] : c.read)
        EXPECT_EQ(now.value(qs(key)), jsonOf(json)) << key;
    for (const auto& [key, json] : c.unread)
        EXPECT_EQ(now.value(qs(key)), jsonOf(json)) << key;

    // Reopened: still not damaged, the same read.
    store.reset();
    auto again = openStore(path);
    ASSERT_TRUE(again);
    // The unread entries were written back by the store itself, and must still not count as damage
    // when it meets them again.
    EXPECT_FALSE(again->foundDamaged());
    EXPECT_EQ(setAsideFiles(dir.path()), QStringList{});

    // A setting whose stored value was of the wrong kind, once written, holds the new value.
    for (const char* key : c.defaulted) {
        // The table does not say which kind a key takes, so the kinds are tried in turn and the
        // first accepted one ends the chain. For bgBlur the string is refused and true is stored;
        // for bgTransparency the string and the bool are refused and 0.5 is stored.
        ASSERT_TRUE(again->writeString(qs(key), qs("system")) ||
                    again->writeBool(qs(key), true) || again->writeDouble(qs(key), 0.5))
            << key;
    }
    now = QJsonDocument::fromJson(dir.read(qs("settings.json"))).object();
    for (const char* key : c.defaulted) {
        // Any of the three values will do, as it depends on which write was accepted. What must be
        // gone is the old value, such as "yes" or [1].
        EXPECT_TRUE(now.value(qs(key)) == QJsonValue(qs("system")) ||
                    now.value(qs(key)) == QJsonValue(true) || now.value(qs(key)) == QJsonValue(0.5))
            << key;
    }
}

// In the first case the file holds keys that are not on the allow list, one with a nested object,
// to show that entries are kept whole whatever their shape. In the second the keys are allowed but
// the values do not fit: the number 1 is not taken for true, the string "0.3" is not taken for a
// number, and null is not the same as a missing key. The wrong values appear twice, as unread for
// the file and as defaulted for the reads.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadEntries,
    ::testing::Values(
        UnreadCase{"unknown_keys",
                   "{\n    \"settings.bgBlur\": false,\n    \"settings.lyrics.karaoke\": true,\n"
                   "    \"settings.themeMode\": \"dark\",\n"
                   "    \"settings.zNewer\": {\"steps\": [1, \"two\", null]},\n"
                   "    \"theme\": 3\n}\n",
                   {{"settings.bgBlur", "false"}, {"settings.themeMode", "\"dark\""}},
                   {{"settings.lyrics.karaoke", "true"},
                    {"settings.zNewer", "{\"steps\": [1, \"two\", null]}"},
                    {"theme", "3"}},
                   {}},
        UnreadCase{"wrong_kinds",
                   "{\"settings.bgBlur\": \"yes\", \"settings.bgTransparency\": \"0.3\",\n"
                   " \"settings.themeMode\": \"light\", \"settings.spinArtwork\": 1,\n"
                   " \"settings.locale\": null, \"settings.paletteId\": [1]}",
                   {{"settings.themeMode", "\"light\""}},
                   {{"settings.bgBlur", "\"yes\""},
                    {"settings.bgTransparency", "\"0.3\""},
                    {"settings.spinArtwork", "1"},
                    {"settings.locale", "null"},
                    {"settings.paletteId", "[1]"}},
                   {"settings.bgBlur", "settings.bgTransparency", "settings.spinArtwork",
                    "settings.locale", "settings.paletteId"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A write counts once it is on disk. When the save fails, the store must go on giving the old
// value, or the application would show a setting that is lost at the next start. The same holds
// for a failed removal.
TEST(JsonStore, FailedWriteIsReportedLoggedAndLeavesTheStoredValue) {
    test::TempDir dir;
    const QString folder = dir.mkdir(qs("support"));
    const QString path = folder + qs("/settings.json");
    auto store = openStore(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->writeString(qs("settings.themeMode"), qs("light")));

    // A file where the folder was makes every save fail, even for root.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    dir.write(qs("support"), "not a folder");
    // Starts after the good write, so the log holds what the failure alone produced: exactly one
    // warning.
    LogCapture log;
    const Result<void> r = store->writeString(qs("settings.themeMode"), qs("system"));
    ASSERT_FALSE(r);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, AppLogger::Level::Warning);
    EXPECT_EQ(store->readString(qs("settings.themeMode"))->value(), qs("light"));
    EXPECT_FALSE(store->remove(qs("settings.themeMode")));
    EXPECT_EQ(store->readString(qs("settings.themeMode"))->value(), qs("light"));
}

// A missing file is a normal first run and opens empty, but a path that exists and cannot be read
// must fail. Taken for an empty store, it would hide the user's settings behind the defaults.
TEST(JsonStore, UnreadableFileIsAnErrorNotAnEmptyStore) {
    test::TempDir dir;
    // A folder where the file should be cannot be read as a file.
    const QString path = dir.mkdir(qs("settings.json"));
    // Calls open directly with the registry's allow list, and the error must name the path so that
    // the user can find it.
    const auto r = JsonPreferenceStore::open(path, settingsAllowList(defaultSettingsRegistry()));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().message.contains(path));
}

}  // namespace
}  // namespace lumora::settings
