#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace lumora::settings {

// The three kinds of value the store keeps apart.
enum class StoredType { Bool, Double, String };

QString storedTypeName(StoredType type);

// One key the store accepts, with the kind of value it holds under it.
struct AllowedKey {
    QString key;
    StoredType type = StoredType::String;

    friend bool operator==(const AllowedKey&, const AllowedKey&) = default;
};

// One value of a write that sets several keys together.
struct PreferenceWrite {
    using Value = std::variant<bool, double, QString>;

    QString key;
    Value value;

    friend bool operator==(const PreferenceWrite&, const PreferenceWrite&) = default;
};

// A key-value store of preferences that accepts only the keys it was opened with.
// Reads come from memory and are synchronous. A write either reaches the store's
// persistence and becomes visible to later reads, or fails and changes nothing.
// Every operation on a key outside the allow-list, or of the wrong kind, fails.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual Result<std::optional<bool>> readBool(const QString& key) const = 0;
    virtual Result<std::optional<double>> readDouble(const QString& key) const = 0;
    virtual Result<std::optional<QString>> readString(const QString& key) const = 0;

    virtual Result<void> writeBool(const QString& key, bool value) = 0;
    virtual Result<void> writeDouble(const QString& key, double value) = 0;
    virtual Result<void> writeString(const QString& key, const QString& value) = 0;
    virtual Result<void> remove(const QString& key) = 0;
    // Sets every value in one write, the later of two for one key winning: all become
    // visible together, or the write fails and changes nothing.
    virtual Result<void> writeAll(const std::vector<PreferenceWrite>& writes) = 0;

    // The accepted keys in the order the store was opened with.
    virtual QStringList allowedKeys() const = 0;

    // Whether the stored settings were found damaged when opened, so that what could
    // not be read stands at its default.
    virtual bool foundDamaged() const noexcept { return false; }
    // Whether some of the damaged settings could still be read and were kept.
    virtual bool keptSomeOfDamaged() const noexcept { return false; }
};

// The shared bookkeeping of a store: the allow-list and the typed values in memory.
// Subclasses decide how a new set of values is persisted.
class TypedPreferenceStore : public PreferenceStore {
public:
    using Stored = std::variant<bool, double, QString>;
    using Values = std::map<QString, Stored>;

    Result<std::optional<bool>> readBool(const QString& key) const override;
    Result<std::optional<double>> readDouble(const QString& key) const override;
    Result<std::optional<QString>> readString(const QString& key) const override;

    Result<void> writeBool(const QString& key, bool value) override;
    Result<void> writeDouble(const QString& key, double value) override;
    Result<void> writeString(const QString& key, const QString& value) override;
    Result<void> remove(const QString& key) override;
    Result<void> writeAll(const std::vector<PreferenceWrite>& writes) override;

    QStringList allowedKeys() const override;
    const std::vector<AllowedKey>& allowList() const noexcept { return allowed_; }
    const Values& values() const noexcept { return values_; }

protected:
    TypedPreferenceStore(std::vector<AllowedKey> allowed, Values initial);

    // Makes next the stored state; on failure the store keeps its previous values.
    virtual Result<void> persist(const Values& next) = 0;

    const AllowedKey* find(const QString& key) const noexcept;

private:
    template <class T>
    Result<std::optional<T>> read(const QString& key, StoredType type) const;
    Result<void> write(const QString& key, StoredType type, Stored value);
    // Why value cannot go under key, if it cannot.
    std::optional<Error> refusal(const QString& key, const Stored& value) const;

    std::vector<AllowedKey> allowed_;
    Values values_;
};

// A store kept in memory only; for tests and for running without a settings file.
class MemoryPreferenceStore final : public TypedPreferenceStore {
public:
    explicit MemoryPreferenceStore(std::vector<AllowedKey> allowed, Values initial = {})
        : TypedPreferenceStore(std::move(allowed), std::move(initial)) {}

protected:
    Result<void> persist(const Values&) override { return {}; }
};

}  // namespace lumora::settings
