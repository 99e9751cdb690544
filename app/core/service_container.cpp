/*
 * Creates, caches and destroys type-erased services. resolve returns a cached instance or runs the
 * factory, which may call back into the container for its dependencies. creationOrder_ lists the
 * entries that hold an instance, oldest first, and releaseAll empties it from the back.
 */
#include "service_container.h"

#include <algorithm>
#include <string>

namespace lumora {

ServiceContainer::~ServiceContainer() {
    releaseAll();
}

void ServiceContainer::setFactory(std::type_index key, const char* name, ErasedFactory factory,
                                  bool mustBind) {
    releaseEntry(key);
    Entry& entry = entries_[key];
    entry.typeName = name;
    entry.factory = std::move(factory);
    entry.mustBind = mustBind;
}

void ServiceContainer::bindInstance(std::type_index key, const char* name,
                                    std::shared_ptr<void> instance) {
    releaseEntry(key);
    Entry& entry = entries_[key];
    entry.typeName = name;
    // A factory declared earlier stays in the entry, so after a release the next resolve falls
    // back to it.
    entry.instance = std::move(instance);
    if (entry.instance)
        creationOrder_.push_back(key);
}

void* ServiceContainer::resolve(std::type_index key, const char* name) {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        throw ServiceError(std::string("service not declared: ") + name);
    if (it->second.instance)
        return it->second.instance.get();
    if (!it->second.factory) {
        throw ServiceError(std::string("service used before start-up bound it: ") +
                           it->second.typeName);
    }
    // The flag is still set when a factory's own requests lead back to its entry, as when A needs
    // B and B needs A; without this check they would recurse endlessly.
    if (it->second.creating)
        throw ServiceError(std::string("service depends on itself: ") + it->second.typeName);

    // The factory may create other entries, which can rehash the map: look the
    // entry up again afterwards instead of keeping a reference across the call.
    it->second.creating = true;
    std::shared_ptr<void> created;
    try {
        created = it->second.factory(*this);
    } catch (...) {
        // Clearing the flag lets a later request try again instead of reporting a false cycle.
        entries_.at(key).creating = false;
        throw;
    }
    Entry& entry = entries_.at(key);
    entry.creating = false;
    if (!created)
        throw ServiceError(std::string("service factory returned nothing: ") + entry.typeName);
    entry.instance = std::move(created);
    // Recorded after the factory returns, so dependencies come first: if A needs B, the order is
    // B, A, and releaseAll destroys A while B still lives.
    creationOrder_.push_back(key);
    return entry.instance.get();
}

void* ServiceContainer::existing(std::type_index key) const noexcept {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second.instance.get();
}

void ServiceContainer::releaseEntry(std::type_index key) noexcept {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.instance)
        return;
    // Leaves the order list before the destructor runs, so a nested release of the same key finds
    // nothing to do.
    std::erase(creationOrder_, key);
    // Move the instance out first: its destructor may use the container.
    auto instance = std::move(it->second.instance);
    instance.reset();
}

std::vector<std::string> ServiceContainer::resolveAll() {
    // Keys and names are copied first because factories may add entries, which could invalidate
    // iteration over the map.
    std::vector<std::pair<std::type_index, std::string>> keys;
    for (const auto& [key, entry] : entries_) {
        if (entry.factory || entry.instance)
            keys.emplace_back(key, entry.typeName);
    }
    std::vector<std::string> failures;
    for (const auto& [key, name] : keys) {
        try {
            resolve(key, name.c_str());
        } catch (const std::exception& e) {
            failures.push_back(name + ": " + e.what());
        }
    }
    return failures;
}

void ServiceContainer::releaseAll() noexcept {
    // Reads the back afresh each time, since a destructor may itself release or create entries.
    while (!creationOrder_.empty()) {
        const std::type_index newest = creationOrder_.back();
        releaseEntry(newest);
    }
}

}  // namespace lumora
