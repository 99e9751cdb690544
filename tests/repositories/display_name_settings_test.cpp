/*
 * Checks how stored preferences turn into one display name settings value and how later changes
 * reach its listeners. The fixture fills a service container with an in-memory store, and the
 * tests then get the entry from it. The table-driven test puts values in the store beforehand,
 * while the other starts from an empty store and writes through the notifiers of SettingsState.
 */
#include "core/service_container.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "core/settings/settings_state.h"
#include "data/providers/display_name_settings_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumora {
namespace {

using settings::MemoryPreferenceStore;
using settings::SettingRow;
using settings::SettingsState;
using settings::TypedPreferenceStore;

std::unique_ptr<MemoryPreferenceStore> storeWith(TypedPreferenceStore::Values values = {}) {
    return std::make_unique<MemoryPreferenceStore>(
        settings::settingsAllowList(settings::defaultSettingsRegistry()), std::move(values));
}

class DisplayNameSettingsTest : public ::testing::Test {
protected:
    // Runs before the first get in each test, so that the entry already finds these values when it
    // is asked for.
    void open(TypedPreferenceStore::Values values = {}) {
        settings::declareSettingsServices(container_);
        declareDisplayNameSettingsEntry(container_);
        container_.bind<settings::PreferenceStore>(storeWith(std::move(values)));
    }

    ServiceContainer container_;
};

struct StoredCase {
    const char* name;
    // No value here leaves the key out of the store altogether, which is a different case from a
    // stored value that cannot be used.
    std::optional<TypedPreferenceStore::Stored> mode;
    std::optional<TypedPreferenceStore::Stored> showAuto;
    DisplayNameSettings expected;
};

class DisplayNameStoredValues : public DisplayNameSettingsTest,
                                public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DisplayNameStoredValues, AreReadWithDefaultsForWhatIsMissingOrBad) {
    const StoredCase& c = GetParam();
    TypedPreferenceStore::Values values;
    if (c.mode)
        values.emplace(QStringLiteral("settings.displayNameMode"), *c.mode);
    if (c.showAuto)
        values.emplace(QStringLiteral("settings.showAutoHanViet"), *c.showAuto);
    open(std::move(values));
    EXPECT_EQ(container_.get<DisplayNameSettingsEntry>().value(), c.expected);
}

// A mode that differs from altOnly only in its capital letter falls back to originalFirst, while
// the valid true beside it is kept, so a bad value spoils only its own setting. The number and the
// text "true" have the wrong types and give the same result as storing nothing. The case names
// become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayNameStoredValues,
    ::testing::Values(
        StoredCase{"nothing", std::nullopt, std::nullopt, {}},
        StoredCase{"altFirst", QStringLiteral("altFirst"), true, {DisplayNameMode::altFirst, true}},
        StoredCase{"altOnly", QStringLiteral("altOnly"), false, {DisplayNameMode::altOnly, false}},
        StoredCase{
            "unknownMode", QStringLiteral("AltOnly"), true, {DisplayNameMode::originalFirst, true}},
        StoredCase{"wrongTypes", 2.0, QStringLiteral("true"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayNameSettingsTest, EitherSettingChangingPublishesANewValue) {
    open();
    auto& entry = container_.get<DisplayNameSettingsEntry>();
    // Both calls must give the same object, otherwise the listener below could watch an entry that
    // other readers never see.
    EXPECT_EQ(&entry, &container_.get<DisplayNameSettingsEntry>());
    int published = 0;
    QObject listener;
    entry.holder().listen(&listener, [&](const DisplayNameSettings&) { ++published; });

    auto& state = container_.get<SettingsState>();
    ASSERT_TRUE(state.notifier(SettingRow::displayNameMode).set(QStringLiteral("altOnly")).ok());
    EXPECT_EQ(entry.value(), (DisplayNameSettings{DisplayNameMode::altOnly, false}));
    ASSERT_TRUE(state.notifier(SettingRow::showAutoHanViet).set(true).ok());
    EXPECT_EQ(entry.value(), (DisplayNameSettings{DisplayNameMode::altOnly, true}));
    // Writing the value it already has is no change for the readers.
    ASSERT_TRUE(state.notifier(SettingRow::showAutoHanViet).set(true).ok());
    // Three writes give two calls: the mode, then the switch from false to true. The third writes
    // true over true.
    EXPECT_EQ(published, 2);
}

}  // namespace
}  // namespace lumora
