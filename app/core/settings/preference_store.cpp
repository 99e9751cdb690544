/*
 * Checks every access against the allow-list and keeps the typed values in memory. Reads look only
 * at that map. Changes are made on a copy, which goes to the subclass's persist and replaces the
 * live map only once persist succeeds, so a failed write leaves readers with the old values.
 */
#include "core/settings/preference_store.h"

#include <algorithm>
#include <cmath>

namespace lumora::settings {

QString storedTypeName(StoredType type) {
    switch (type) {
        case StoredType::Bool:
            return QStringLiteral("boolean");
        case StoredType::Double:
            return QStringLiteral("number");
        case StoredType::String:
            return QStringLiteral("string");
    }
    return {};
}

namespace {

Error notAllowed(const QString& key) {
    return Error{QStringLiteral("Preference key is not allowed: \"%1\"").arg(key)};
}

// The first type is the one the key holds, the second the one the caller used: writing true under
// a number key reports "holds a number, not a boolean".
Error wrongType(const QString& key, StoredType expected, StoredType asked) {
    return Error{QStringLiteral("Preference \"%1\" holds a %2, not a %3")
                     .arg(key, storedTypeName(expected), storedTypeName(asked))};
}

}  // namespace

TypedPreferenceStore::TypedPreferenceStore(std::vector<AllowedKey> allowed, Values initial)
    : allowed_(std::move(allowed)), values_(std::move(initial)) {}

// The pointer leads into allowed_, which this class does not change after construction. The search
// is linear, in the order the store was opened with.
const AllowedKey* TypedPreferenceStore::find(const QString& key) const noexcept {
    const auto it = std::find_if(allowed_.begin(), allowed_.end(),
                                 [&](const AllowedKey& a) { return a.key == key; });
    return it == allowed_.end() ? nullptr : &*it;
}

// Keeps three outcomes apart: an error for a key off the list or a value of another kind, an empty
// optional for an allowed key with nothing stored, and otherwise the value.
template <class T>
Result<std::optional<T>> TypedPreferenceStore::read(const QString& key, StoredType type) const {
    const AllowedKey* allowed = find(key);
    if (!allowed)
        return notAllowed(key);
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::optional<T>{};
    if (const T* v = std::get_if<T>(&it->second))
        return std::optional<T>{*v};
    // The cast works because StoredType lists its kinds in the same order as the variant's
    // alternatives: index 1 is double and also StoredType::Double. Reordering either one breaks
    // this and refusal.
    return wrongType(key, static_cast<StoredType>(it->second.index()), type);
}

Result<std::optional<bool>> TypedPreferenceStore::readBool(const QString& key) const {
    return read<bool>(key, StoredType::Bool);
}

Result<std::optional<double>> TypedPreferenceStore::readDouble(const QString& key) const {
    return read<double>(key, StoredType::Double);
}

Result<std::optional<QString>> TypedPreferenceStore::readString(const QString& key) const {
    return read<QString>(key, StoredType::String);
}

// Does for a variant what the single writes check through their typed parameters, so writeAll can
// test each entry before anything is persisted.
std::optional<Error> TypedPreferenceStore::refusal(const QString& key, const Stored& value) const {
    const AllowedKey* allowed = find(key);
    if (!allowed)
        return notAllowed(key);
    const auto type = static_cast<StoredType>(value.index());
    if (allowed->type != type)
        return wrongType(key, allowed->type, type);
    // The file format has no spelling for these, and no setting wants them.
    if (const double* d = std::get_if<double>(&value); d && !std::isfinite(*d))
        return Error{
            QStringLiteral("Preference \"%1\" cannot hold a number that is not finite").arg(key)};
    return std::nullopt;
}

Result<void> TypedPreferenceStore::write(const QString& key, StoredType type, Stored value) {
    const AllowedKey* allowed = find(key);
    if (!allowed)
        return notAllowed(key);
    if (allowed->type != type)
        return wrongType(key, allowed->type, type);
    // The whole map is copied because persist takes the complete next state, not a single change.
    Values next = values_;
    next[key] = std::move(value);
    if (Result<void> r = persist(next); !r)
        return r;
    values_ = std::move(next);
    return {};
}

Result<void> TypedPreferenceStore::writeBool(const QString& key, bool value) {
    return write(key, StoredType::Bool, value);
}

Result<void> TypedPreferenceStore::writeDouble(const QString& key, double value) {
    // The file format has no spelling for these, and no setting wants them.
    if (!std::isfinite(value))
        return Error{
            QStringLiteral("Preference \"%1\" cannot hold a number that is not finite").arg(key)};
    return write(key, StoredType::Double, value);
}

Result<void> TypedPreferenceStore::writeString(const QString& key, const QString& value) {
    return write(key, StoredType::String, value);
}

Result<void> TypedPreferenceStore::remove(const QString& key) {
    if (!find(key))
        return notAllowed(key);
    // Removing a key that has no value succeeds without calling persist, which spares a rewrite.
    if (!values_.contains(key))
        return {};
    Values next = values_;
    next.erase(key);
    if (Result<void> r = persist(next); !r)
        return r;
    values_ = std::move(next);
    return {};
}

Result<void> TypedPreferenceStore::writeAll(const std::vector<PreferenceWrite>& writes) {
    Values next = values_;
    for (const PreferenceWrite& w : writes) {
        // A refusal at any entry returns before persist, and the entries already applied sit only
        // in the local copy, so they vanish with it.
        if (std::optional<Error> e = refusal(w.key, w.value))
            return *e;
        // Assignment overwrites, so with two entries for one key the later one is what gets
        // persisted.
        next[w.key] = w.value;
    }
    if (Result<void> r = persist(next); !r)
        return r;
    values_ = std::move(next);
    return {};
}

QStringList TypedPreferenceStore::allowedKeys() const {
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(allowed_.size()));
    for (const AllowedKey& a : allowed_)
        keys << a.key;
    return keys;
}

}  // namespace lumora::settings
