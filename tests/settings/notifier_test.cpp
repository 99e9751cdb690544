/*
 * Checks how a changed setting travels from its notifier to the store and back to whoever watches
 * it. A dragged value is published at once and stored after 300 ms of quiet; a direct set or a
 * joint set is stored before it is published. The tests move a fake clock to reach the exact
 * moment of a write, and count saves in a memory store or use a real file when the write has to
 * fail. The rest covers what depends on settings: enabled rows, developer tools and the service
 * container.
 */
#include "core/app_logger.h"
#include "test_strings.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "core/settings/settings_state.h"
#include "fake_timer.h"
#include "temp_dir.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::settings {
namespace {

using namespace std::chrono_literals;

using lumora::test::qs;

// A memory store that counts the writes that reach it.
class CountingStore final : public TypedPreferenceStore {
public:
    // Uses the real allow list, so keys and kinds are checked as they are in the application.
    explicit CountingStore(Values initial = {})
        : TypedPreferenceStore(settingsAllowList(defaultSettingsRegistry()), std::move(initial)) {}
    std::vector<Values> saves;

protected:
    // Receives the complete set of values as it will be after the write, not just the change, so
    // one entry in saves is one write to storage. It reports success each time; tests of failure
    // need the file store.
    Result<void> persist(const Values& next) override {
        saves.push_back(next);
        return {};
    }
};

// Gives -1 when nothing is stored, a value no test here writes, so a missing write cannot pass for
// a stored 0.
double storedTransparency(const CountingStore& store) {
    return store.readDouble(qs("settings.bgTransparency"))->value_or(-1.0);
}

// The order of the members matters. The state uses the store and the clock, so it comes after them
// and is destroyed before them, and the last member refers to a notifier inside the state.
class Notifier : public ::testing::Test {
protected:
    CountingStore store;
    test::FakeClock clock;
    SettingsState state{store, {clock.factory(), false}};
    SettingNotifier& transparency = state.notifier(SettingRow::bgTransparency);
};

// Each call starts the wait again. The values come at 0, 100 and 200 ms, so the write is due at
// 500: at 499 nothing is saved, at 500 the value 0.3 is. The further second shows that the earlier
// two left no timer behind.
TEST_F(Notifier, DebouncedValuesPublishAtOnceAndOnlyTheLastIsStored) {
    QSignalSpy published(&transparency, &SettingNotifier::valueChanged);
    transparency.setDebounced(0.1);
    clock.advance(100ms);
    transparency.setDebounced(0.2);
    clock.advance(100ms);
    transparency.setDebounced(0.3);
    EXPECT_EQ(published.count(), 3);
    EXPECT_EQ(transparency.value(), SettingValue(0.3));
    clock.advance(299ms);
    EXPECT_TRUE(store.saves.empty());
    clock.advance(1ms);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_DOUBLE_EQ(storedTransparency(store), 0.3);
    clock.advance(1s);
    EXPECT_EQ(store.saves.size(), 1u);
}

// The dragged 0.5 would be due at 300 ms. If the set at 100 ms did not cancel it, it would
// overwrite 0.2 with the older value.
TEST_F(Notifier, SetDropsAPendingDraggedValue) {
    transparency.setDebounced(0.5);
    clock.advance(100ms);
    ASSERT_TRUE(transparency.set(0.2));
    clock.advance(1s);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_DOUBLE_EQ(storedTransparency(store), 0.2);
}

// Commit writes the pending value without waiting, as at the end of a drag. The pending mark and
// the timer must both go, or the second commit or the later second would save again.
TEST_F(Notifier, CommitStoresAtOnceAndOnlyOnce) {
    transparency.setDebounced(0.4);
    transparency.commit();
    EXPECT_EQ(store.saves.size(), 1u);
    transparency.commit();
    clock.advance(1s);
    EXPECT_EQ(store.saves.size(), 1u);
    EXPECT_FALSE(transparency.hasPendingWrite());
}

// The clock is not moved, so the write must come from the destructor. The store therefore has to
// outlive the notifier.
TEST_F(Notifier, ReleasingWithAPendingValueStoresIt) {
    auto own = std::make_unique<SettingNotifier>(setting(SettingRow::bgTransparency), store,
                                                 clock.factory());
    own->setDebounced(0.6);
    own.reset();
    EXPECT_DOUBLE_EQ(storedTransparency(store), 0.6);
}

// 5.0 is brought down to the maximum of 0.7 before it is published or stored. Setting 0.7 again
// changes nothing for watchers but is still saved, hence two saves.
TEST_F(Notifier, SetClampsAndWritesEvenAnUnchangedValue) {
    ASSERT_TRUE(transparency.set(5.0));
    EXPECT_EQ(transparency.value(), SettingValue(0.7));
    EXPECT_DOUBLE_EQ(storedTransparency(store), 0.7);
    ASSERT_TRUE(transparency.set(0.7));
    EXPECT_EQ(store.saves.size(), 2u);
}

TEST_F(Notifier, BlurIsEnabledOnlyWhileTransparencyIsAboveZero) {
    SettingEnabled& blur = state.enabled(setting(SettingRow::bgBlur));
    EXPECT_FALSE(blur.value());
    ASSERT_TRUE(transparency.set(0.3));
    EXPECT_TRUE(blur.value());
    // Nothing is stored yet, but the blur row follows the published value and goes off during the
    // drag.
    transparency.setDebounced(0.0);
    EXPECT_FALSE(blur.value());
    // A disabled row keeps its own value, so the blur comes back as it was when the transparency
    // rises.
    EXPECT_EQ(state.notifier(SettingRow::bgBlur).value(), SettingValue(true));
    EXPECT_FALSE(state.enabled(setting(SettingRow::gapless)).value());
    EXPECT_TRUE(state.enabled(setting(SettingRow::spinArtwork)).value());
}

struct DevToolsCase {
    bool debugBuild;
    std::optional<bool> stored;
    bool expected;
};

// The tools show in a debug build or when developer mode is on. In a debug build a stored false
// does not hide them; in a release build an absent setting counts as off.
TEST(DeveloperTools, FollowBuildTypeAndDeveloperMode) {
    for (const DevToolsCase& c :
         {DevToolsCase{false, std::nullopt, false}, DevToolsCase{false, false, false},
          DevToolsCase{false, true, true}, DevToolsCase{true, std::nullopt, true},
          DevToolsCase{true, false, true}}) {
        CountingStore::Values initial;
        // Leaves the key out altogether when nothing is stored, which is a different case from a
        // stored false.
        if (c.stored)
            initial[qs("settings.developerMode")] = *c.stored;
        CountingStore store(initial);
        test::FakeClock clock;
        SettingsState state(store, {clock.factory(), c.debugBuild});
        EXPECT_EQ(state.developerTools().value(), c.expected)
            << "debug=" << c.debugBuild << " stored=" << c.stored.value_or(false);
    }
}

TEST(DeveloperTools, SwitchingDeveloperModeOnShowsTheDeveloperRows) {
    CountingStore store;
    test::FakeClock clock;
    SettingsState state(store, {clock.factory(), false});
    // Asks the registry anew at each call, so the two counts show the effect of the switch: no
    // rows before, five after.
    const auto devRows = [&] {
        const SettingsEnv env = settingsEnvOf(true, state.developerTools().value());
        return defaultSettingsRegistry().defsOfPage(SettingsPageId::experimental, env).size();
    };
    EXPECT_EQ(devRows(), 0u);
    QSignalSpy changed(&state.developerTools(), &DeveloperTools::changed);
    ASSERT_TRUE(state.notifier(SettingRow::developerMode).set(true));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(devRows(), 5u);
}

// Shows both paths of a failed write. The direct set is refused and the mode stays "light". The
// dragged 0.5 is published first, so when its delayed write fails at 300 ms the value must go back
// to the 0.0 in force before.
TEST(NotifierFailure, RefusedWriteIsReportedAndTheValueMatchesTheStore) {
    test::TempDir dir;
    const QString folder = dir.mkdir(qs("support"));
    auto opened = createSettingsStorage(folder + qs("/settings.json"));
    ASSERT_TRUE(opened.ok());
    auto store = std::move(opened).value();
    test::FakeClock clock;
    SettingsState state(*store, {clock.factory(), false});
    SettingNotifier& mode = state.notifier(SettingRow::themeMode);
    ASSERT_TRUE(mode.set(qs("light")));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    dir.write(qs("support"), "blocks the folder");
    std::vector<AppLogger::Entry> log;
    appLogger().setSink([&](const AppLogger::Entry& e) { log.push_back(e); });
    const Result<void> r = mode.set(qs("system"));
    SettingNotifier& transparency = state.notifier(SettingRow::bgTransparency);
    transparency.setDebounced(0.5);
    clock.advance(300ms);
    // Removed before the first check: the sink refers to a local vector, and a failed ASSERT
    // leaves the test at once.
    appLogger().setSink({});

    EXPECT_FALSE(r);
    EXPECT_EQ(mode.value(), SettingValue(qs("light")));
    EXPECT_EQ(transparency.value(), SettingValue(0.0));
    // One entry for each failed write, the direct and the delayed one.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].level, AppLogger::Level::Warning);
    EXPECT_EQ(setting(SettingRow::themeMode).read(*store), mode.value());
}

// Three settings, one save. The pending 0.4 must be dropped, or it would replace 0.2 at 300 ms and
// make a second save.
TEST_F(Notifier, SettingsSetTogetherAreOneSaveAndDropAPendingDraggedValue) {
    transparency.setDebounced(0.4);
    ASSERT_TRUE(state.setAll({{SettingRow::bgTransparency, 0.2},
                              {SettingRow::themeMode, qs("light")},
                              {SettingRow::bgBlur, false}}));
    clock.advance(1s);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(storedTransparency(store), 0.2);
    EXPECT_EQ(transparency.value(), SettingValue(0.2));
    EXPECT_FALSE(transparency.hasPendingWrite());
}

TEST(SettingsSetTogether, ReachTheFileInOneWriteOrNotAtAll) {
    test::TempDir dir;
    const QString folder = dir.mkdir(qs("support"));
    const QString path = folder + qs("/settings.json");
    auto opened = createSettingsStorage(path);
    ASSERT_TRUE(opened.ok());
    auto store = std::move(opened).value();
    test::FakeClock clock;
    SettingsState state(*store, {clock.factory(), false});
    // One gain for each of ten bands, kept as a single string.
    const QString bands = qs("0.0,0.0,0.0,6.5,0.0,0.0,0.0,0.0,0.0,-1.5");
    const std::vector<SettingRow> rows{SettingRow::eqPreset, SettingRow::eqBands,
                                       SettingRow::eqPreamp, SettingRow::eqAutoPreamp,
                                       SettingRow::eqModified};
    // The equaliser's five settings as one band change leaves them.
    const auto writeEq = [&](const QString& preset, double preamp, bool modified) {
        return state.setAll({{SettingRow::eqPreset, preset},
                             {SettingRow::eqBands, bands},
                             {SettingRow::eqPreamp, preamp},
                             {SettingRow::eqAutoPreamp, !modified},
                             {SettingRow::eqModified, modified}});
    };

    // Every watcher hears of its change after the write, with all five values stored.
    std::vector<SettingValue> storedAtSignal;
    for (SettingRow row : rows) {
        // Reads the flag written last in the list. If the notifiers spoke between separate writes,
        // the earlier signals would still find the old value here; five times true means that the
        // whole group was stored before the first signal.
        QObject::connect(&state.notifier(row), &SettingNotifier::valueChanged, [&] {
            storedAtSignal.push_back(setting(SettingRow::eqModified).read(*store));
        });
    }
    ASSERT_TRUE(writeEq(qs("rock"), -3.0, true));
    EXPECT_EQ(storedAtSignal, std::vector<SettingValue>(rows.size(), SettingValue(true)));

    // A second store on the same path sees what is in the file, not what the first one holds in
    // memory.
    auto reopened = createSettingsStorage(path);
    ASSERT_TRUE(reopened.ok());
    const std::vector<SettingValue> expected{qs("rock"), bands, -3.0, false, true};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(setting(rows[i]).read(*reopened.value()), expected[i]) << i;
        EXPECT_EQ(state.notifier(rows[i]).value(), expected[i]) << i;
    }

    // A key the store refuses fails the whole write before the file is touched.
    const QByteArray before = dir.read(qs("support/settings.json"));
    // The preset is valid, but the string "yes" does not fit the bool key beside it. The group
    // stands or falls as one, so "pop" must not be stored either.
    EXPECT_FALSE(store->writeAll({{qs("settings.audio.eq.preset"), qs("pop")},
                                  {qs("settings.audio.eq.modified"), qs("yes")}}));
    EXPECT_EQ(dir.read(qs("support/settings.json")), before);
    EXPECT_EQ(store->readString(qs("settings.audio.eq.preset"))->value(), qs("rock"));

    // A file where the folder was makes the write fail: nothing changes, nobody hears.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    dir.write(qs("support"), "not a folder");
    storedAtSignal.clear();
    // Swallows the expected warning, which has its own test above.
    appLogger().setSink([](const AppLogger::Entry&) {});
    const Result<void> r = writeEq(qs("pop"), -6.0, false);
    appLogger().setSink({});
    EXPECT_FALSE(r);
    // Unlike a dragged value, a group is not published ahead of its write, so there is nothing to
    // take back and no signal at all.
    EXPECT_TRUE(storedAtSignal.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(setting(rows[i]).read(*store), expected[i]) << i;
        EXPECT_EQ(state.notifier(rows[i]).value(), expected[i]) << i;
    }
}

// Declaring the services does not supply a store: asking for the state before one is bound throws.
// The same request works after the bind, so the failed attempt leaves no trace in the container.
TEST(SettingsServices, StoreMustBeBoundBeforeUse) {
    ServiceContainer container;
    declareSettingsServices(container);
    EXPECT_THROW(container.get<SettingsState>(), ServiceError);
    test::TempDir dir;
    auto store = createSettingsStorage(dir.filePath(qs("settings.json")));
    ASSERT_TRUE(store.ok());
    // The container takes over the store. No file exists yet, so the theme reads as its default,
    // "dark".
    container.bind<PreferenceStore>(std::move(store).value());
    EXPECT_EQ(container.get<SettingsState>().notifier(SettingRow::themeMode).value(),
              SettingValue(qs("dark")));
    // The folder is declared after the container and would be destroyed first, so the services are
    // let go while it still exists.
    container.releaseAll();
}

}  // namespace
}  // namespace lumora::settings
