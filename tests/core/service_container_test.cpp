#include "core/service_container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumora {
namespace {

struct Counter {
    int value = 0;
};

// Records its destruction, the way the database service closes its file.
struct Closable {
    Closable(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Closable() { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};

struct Database : Closable {
    using Closable::Closable;
};
struct Repository : Closable {
    using Closable::Closable;
};

struct Store {
    virtual ~Store() = default;
    virtual std::string kind() const = 0;
};
struct FileStore : Store {
    std::string kind() const override { return "file"; }
};
struct FakeStore : Store {
    std::string kind() const override { return "fake"; }
};

TEST(ServiceContainer, CreatesLazilyAndCaches) {
    ServiceContainer services;
    int made = 0;
    services.declare<Counter>([&](ServiceContainer&) {
        ++made;
        return std::make_unique<Counter>();
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(services.peek<Counter>(), nullptr);

    Counter& first = services.get<Counter>();
    first.value = 7;
    EXPECT_EQ(&services.get<Counter>(), &first);
    EXPECT_EQ(services.get<Counter>().value, 7);
    EXPECT_EQ(services.peek<Counter>(), &first);
    EXPECT_EQ(made, 1);
}

TEST(ServiceContainer, InterfaceEntryServesItsImplementationAndCanBeOverridden) {
    ServiceContainer services;
    services.declare<Store>([](ServiceContainer&) { return std::make_unique<FileStore>(); });
    EXPECT_EQ(services.get<Store>().kind(), "file");

    services.declare<Store>([](ServiceContainer&) { return std::make_unique<FakeStore>(); });
    EXPECT_EQ(services.get<Store>().kind(), "fake");
}

TEST(ServiceContainer, BoundEntryFailsLoudlyUntilBound) {
    ServiceContainer services;
    services.declareBound<Store>();
    EXPECT_THROW(services.get<Store>(), ServiceError);

    services.bind<Store>(std::make_unique<FakeStore>());
    EXPECT_EQ(services.get<Store>().kind(), "fake");

    // Released, a bound entry has nothing to re-create it from.
    services.release<Store>();
    EXPECT_THROW(services.get<Store>(), ServiceError);
}

TEST(ServiceContainer, UndeclaredEntryFails) {
    ServiceContainer services;
    EXPECT_FALSE(services.isDeclared<Counter>());
    EXPECT_THROW(services.get<Counter>(), ServiceError);
}

TEST(ServiceContainer, ReleasedEntryIsCreatedAnew) {
    ServiceContainer services;
    int made = 0;
    services.declare<Counter>([&](ServiceContainer&) {
        auto counter = std::make_unique<Counter>();
        counter->value = ++made;
        return counter;
    });
    EXPECT_EQ(services.get<Counter>().value, 1);
    services.release<Counter>();
    EXPECT_EQ(services.peek<Counter>(), nullptr);
    EXPECT_EQ(services.get<Counter>().value, 2);
}

TEST(ServiceContainer, ClosesWhatItOwnsNewestFirst) {
    std::vector<std::string> closed;
    {
        ServiceContainer services;
        services.declare<Database>(
            [&](ServiceContainer&) { return std::make_unique<Database>(closed, "database"); });
        services.declare<Repository>([&](ServiceContainer& c) {
            c.get<Database>();  // a repository depends on the database
            return std::make_unique<Repository>(closed, "repository");
        });
        services.get<Repository>();
        EXPECT_TRUE(closed.empty());
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"repository", "database"}));
}

TEST(ServiceContainer, ReleaseAllKeepsDeclarations) {
    std::vector<std::string> closed;
    ServiceContainer services;
    services.declare<Database>(
        [&](ServiceContainer&) { return std::make_unique<Database>(closed, "database"); });
    services.get<Database>();
    services.releaseAll();
    EXPECT_EQ(closed, std::vector<std::string>{"database"});
    services.get<Database>();
    EXPECT_NE(services.peek<Database>(), nullptr);
}

TEST(ServiceContainer, SelfDependencyFailsInsteadOfRecursing) {
    ServiceContainer services;
    services.declare<Counter>([](ServiceContainer& c) {
        c.get<Counter>();
        return std::make_unique<Counter>();
    });
    EXPECT_THROW(services.get<Counter>(), ServiceError);
    // A failed creation leaves the entry usable once the cause is gone.
    services.declare<Counter>([](ServiceContainer&) { return std::make_unique<Counter>(); });
    EXPECT_NO_THROW(services.get<Counter>());
}

TEST(ServiceContainer, FactoryExceptionLeavesNoInstance) {
    ServiceContainer services;
    bool fail = true;
    services.declare<Counter>([&](ServiceContainer&) -> std::unique_ptr<Counter> {
        if (fail)
            throw std::runtime_error("disk full");
        return std::make_unique<Counter>();
    });
    EXPECT_THROW(services.get<Counter>(), std::runtime_error);
    EXPECT_EQ(services.peek<Counter>(), nullptr);
    fail = false;
    EXPECT_NO_THROW(services.get<Counter>());
}

}  // namespace
}  // namespace lumora
