#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace lumora {

// Thrown when an entry that start-up must bind is used before it was bound, or when
// a type was never declared. This is a programming error, not a runtime condition.
class ServiceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Holds the long-lived services of the application: each entry is created on first
// use by its factory, cached, and destroyed when released or when the container goes.
// Entries are keyed by type; an interface type can be declared with a factory that
// returns an implementation. Used on the UI thread only.
class ServiceContainer {
public:
    template <class T>
    using Factory = std::function<std::unique_ptr<T>(ServiceContainer&)>;

    ServiceContainer() = default;
    ~ServiceContainer();
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    // Declares how T is made. Re-declaring replaces the factory and drops a cached
    // instance, so tests can put a fake in place of a real service.
    template <class T>
    void declare(Factory<T> factory) {
        setFactory(key<T>(), typeid(T).name(), erase(std::move(factory)), false);
    }

    // Declares T as an entry that must be bound before use (see bind()).
    template <class T>
    void declareBound() {
        setFactory(key<T>(), typeid(T).name(), {}, true);
    }

    // Puts an existing instance in place of T's entry; the container owns it.
    template <class T>
    void bind(std::unique_ptr<T> instance) {
        std::shared_ptr<void> erased(std::move(instance));
        bindInstance(key<T>(), typeid(T).name(), std::move(erased));
    }

    // The entry, created on first use. Throws ServiceError when T was never
    // declared, must be bound and is not, or depends on itself.
    template <class T>
    T& get() {
        return *static_cast<T*>(resolve(key<T>(), typeid(T).name()));
    }

    // The entry when it has been created, else nullptr; never creates.
    template <class T>
    T* peek() const noexcept {
        return static_cast<T*>(existing(key<T>()));
    }

    template <class T>
    bool isDeclared() const noexcept {
        return entries_.contains(key<T>());
    }

    // Destroys the cached instance of T; the next get() creates it again. A bound
    // entry released this way must be bound again.
    template <class T>
    void release() {
        releaseEntry(key<T>());
    }

    // Destroys every instance, newest first. Declarations stay.
    void releaseAll() noexcept;

    // Creates every declared entry that is not bound-only and unbound, and returns one
    // line per entry whose creation failed (its type and the error). Checks that a
    // whole set of declarations fits together.
    std::vector<std::string> resolveAll();

private:
    using ErasedFactory = std::function<std::shared_ptr<void>(ServiceContainer&)>;

    struct Entry {
        const char* typeName = "";
        ErasedFactory factory;
        std::shared_ptr<void> instance;
        bool mustBind = false;
        bool creating = false;
    };

    template <class T>
    static std::type_index key() noexcept {
        return std::type_index(typeid(T));
    }

    template <class T>
    static ErasedFactory erase(Factory<T> factory) {
        return [f = std::move(factory)](ServiceContainer& c) -> std::shared_ptr<void> {
            return std::shared_ptr<T>(f(c));
        };
    }

    void setFactory(std::type_index key, const char* name, ErasedFactory factory, bool mustBind);
    void bindInstance(std::type_index key, const char* name, std::shared_ptr<void> instance);
    void* resolve(std::type_index key, const char* name);
    void* existing(std::type_index key) const noexcept;
    void releaseEntry(std::type_index key) noexcept;

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> creationOrder_;
};

}  // namespace lumora
