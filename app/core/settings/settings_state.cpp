/*
 * Runs the live side of the settings: notifiers and enabled states are created on first request
 * and kept in maps by setting id. Enabled states and the developer switch subscribe to the
 * notifiers they depend on and recompute when one signals. A batch of changes passes first through
 * an in-memory recorder, then to the store in one call, and last to the notifiers.
 */
#include "core/settings/settings_state.h"

#include <vector>

namespace lumora::settings {

namespace {

// Collects what the codecs would write, so that several settings reach the store in
// one write. Reads see the store as it is before the batch.
class WriteRecorder final : public PreferenceStore {
public:
    explicit WriteRecorder(const PreferenceStore& store) : store_(store) {}

    std::vector<PreferenceWrite> writes;

    Result<std::optional<bool>> readBool(const QString& key) const override {
        return store_.readBool(key);
    }
    Result<std::optional<double>> readDouble(const QString& key) const override {
        return store_.readDouble(key);
    }
    Result<std::optional<QString>> readString(const QString& key) const override {
        return store_.readString(key);
    }
    Result<void> writeBool(const QString& key, bool value) override { return add(key, value); }
    Result<void> writeDouble(const QString& key, double value) override {
        return add(key, value);
    }
    Result<void> writeString(const QString& key, const QString& value) override {
        return add(key, value);
    }
    // A batch holds only keys with values, so a removal is answered with an error instead of being
    // dropped unnoticed.
    Result<void> remove(const QString& key) override {
        return Error{QStringLiteral("Preference \"%1\" cannot be removed in a batch").arg(key)};
    }
    Result<void> writeAll(const std::vector<PreferenceWrite>& more) override {
        writes.insert(writes.end(), more.begin(), more.end());
        return {};
    }
    QStringList allowedKeys() const override { return store_.allowedKeys(); }

private:
    Result<void> add(const QString& key, PreferenceWrite::Value value) {
        writes.push_back({key, std::move(value)});
        return {};
    }

    const PreferenceStore& store_;
};

}  // namespace

SettingEnabled::SettingEnabled(const SettingDef& def, SettingsState& state, QObject* parent)
    : QObject(parent), def_(def), state_(state) {
    // value_ starts as true, so a row that begins disabled emits changed() here, before any
    // listener can be connected.
    recompute();
}

void SettingEnabled::recompute() {
    if (!def_.enabledWhen) {
        value_ = true;
        return;
    }
    // Reading through this lambda also discovers dependencies. The first time the condition asks
    // for a setting, its id enters watched_ and its notifier is connected; later runs find the id
    // present and do not connect twice. A setting reached only by another branch of the condition
    // is picked up on the run that first reads it. An unknown id yields an empty value and no
    // connection.
    const SettingReader reader = [this](QStringView id) {
        const SettingDef* other = findSetting(id);
        if (!other)
            return SettingValue{};
        SettingNotifier& n = state_.notifier(*other);
        if (watched_.insert(other->id).second)
            connect(&n, &SettingNotifier::valueChanged, this, &SettingEnabled::recompute);
        return n.value();
    };
    const bool next = def_.enabledWhen(reader);
    if (next != value_) {
        value_ = next;
        emit changed();
    }
}

DeveloperTools::DeveloperTools(bool debugBuild, SettingNotifier& developerMode, QObject* parent)
    : QObject(parent), debugBuild_(debugBuild), developerMode_(developerMode) {
    // In a debug build the result is true whatever developer mode says, so there is nothing to
    // follow.
    if (!debugBuild_)
        connect(&developerMode_, &SettingNotifier::valueChanged, this, &DeveloperTools::recompute);
    recompute();
}

void DeveloperTools::recompute() {
    const bool next = debugBuild_ || asBool(developerMode_.value()).value_or(false);
    if (next != value_) {
        value_ = next;
        emit changed();
    }
}

SettingsState::SettingsState(PreferenceStore& store, Options options, QObject* parent)
    : QObject(parent), store_(store), options_(std::move(options)) {}

SettingsState::~SettingsState() {
    // Dependants first: they listen to the notifiers, which flush as they go.
    developerTools_.reset();
    enabled_.clear();
    notifiers_.clear();
}

SettingNotifier& SettingsState::notifier(const SettingDef& def) {
    // The map owns each notifier through a pointer and drops it only in the destructor, so
    // returned references stay valid as later entries are added.
    auto& slot = notifiers_[def.id];
    if (!slot)
        slot = std::make_unique<SettingNotifier>(def, store_, options_.timers);
    return *slot;
}

Result<void> SettingsState::setAll(
    std::initializer_list<std::pair<SettingRow, SettingValue>> changes) {
    WriteRecorder recorder(store_);
    for (const auto& [row, value] : changes) {
        // Encoding goes to the recorder, so if the third of three changes fails here, the first
        // two have not reached the store and no notifier has moved.
        if (Result<void> r = setting(row).write(recorder, value); !r)
            return r;
    }
    Result<void> written = store_.writeAll(recorder.writes);
    for (const auto& [row, value] : changes) {
        SettingNotifier& n = notifier(row);
        // After a refused write the value is read back from the store: a theme going from dark to
        // light is published as the dark still stored there.
        n.adoptStored(written ? value : n.def().read(store_));
    }
    return written;
}

SettingEnabled& SettingsState::enabled(const SettingDef& def) {
    auto& slot = enabled_[def.id];
    if (!slot)
        slot = std::make_unique<SettingEnabled>(def, *this);
    return *slot;
}

DeveloperTools& SettingsState::developerTools() {
    if (!developerTools_)
        developerTools_ = std::make_unique<DeveloperTools>(options_.debugBuild,
                                                           notifier(SettingRow::developerMode));
    return *developerTools_;
}

SettingValue SettingsState::valueOf(QStringView id) {
    const SettingDef* def = findSetting(id);
    return def ? notifier(*def).value() : SettingValue{};
}

}  // namespace lumora::settings
