#include "core/value_holder.h"

#include <QHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

struct Snapshot {
    int position = 0;
    bool playing = false;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST(ValueHolder, NotifiesOnlyWhenTheValueDiffers) {
    ValueHolder<Snapshot> holder;
    QObject context;
    std::vector<Snapshot> heard;
    holder.listen(&context, [&](const Snapshot& s) { heard.push_back(s); });

    EXPECT_FALSE(holder.set(Snapshot{}));                  // equal: silent
    EXPECT_TRUE(holder.set(Snapshot{10, true}));
    EXPECT_FALSE(holder.set(Snapshot{10, true}));          // equal again: silent
    EXPECT_TRUE(holder.set(Snapshot{10, false}));

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Snapshot{10, true}));
    EXPECT_EQ(heard[1], (Snapshot{10, false}));
    EXPECT_EQ(holder.value(), (Snapshot{10, false}));
}

TEST(ValueHolder, ExposesTheValueAsAPropertyForViews) {
    ValueHolder<QString> holder(QStringLiteral("a"));
    QSignalSpy spy(&holder, &ValueHolderBase::changed);
    EXPECT_EQ(holder.property("value").toString(), QStringLiteral("a"));
    holder.set(QStringLiteral("b"));
    holder.set(QStringLiteral("b"));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(holder.property("value").toString(), QStringLiteral("b"));
}

TEST(ValueHolder, ListenerStopsWithItsContext) {
    ValueHolder<int> holder(0);
    int calls = 0;
    {
        QObject context;
        holder.listen(&context, [&](int) { ++calls; });
        holder.set(1);
    }
    holder.set(2);
    EXPECT_EQ(calls, 1);
}

TEST(ValueHolder, ReplaceAndModifyPublishWithoutComparing) {
    ValueHolder<QHash<QString, int>> holder;
    QSignalSpy spy(&holder, &ValueHolderBase::changed);
    holder.replace({{QStringLiteral("a"), 1}});
    holder.replace({{QStringLiteral("a"), 1}});  // the publisher knows best
    EXPECT_EQ(spy.count(), 2);

    // A copy taken before a change in place keeps what it held.
    const QHash<QString, int> copy = holder.value();
    holder.modify([](QHash<QString, int>& map) { map.insert(QStringLiteral("a"), 2); });
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(holder.value().value(QStringLiteral("a")), 2);
    EXPECT_EQ(copy.value(QStringLiteral("a")), 1);
}

TEST(KeyedChanges, OnlyTheListenerOfTheVeryNextPublicationReadsIt) {
    KeyedChanges<int> changes;
    EXPECT_EQ(changes.revision(), 0u);
    EXPECT_EQ(changes.changesAfter(0), nullptr);
    changes.record(
        {{QStringLiteral("a"), nullptr}, {QStringLiteral("b"), std::make_shared<const int>(4)}});
    EXPECT_EQ(changes.revision(), 1u);
    const auto* heard = changes.changesAfter(0);
    ASSERT_NE(heard, nullptr);
    ASSERT_EQ(heard->size(), 2);
    EXPECT_EQ(heard->at(0).before, nullptr);
    ASSERT_NE(heard->at(1).before, nullptr);
    EXPECT_EQ(*heard->at(1).before, 4);
    EXPECT_EQ(changes.changesAfter(1), nullptr);  // heard already

    changes.record({{QStringLiteral("a"), std::make_shared<const int>(1)}});
    EXPECT_EQ(changes.changesAfter(0), nullptr);  // missed publication 1
    changes.forget();
    EXPECT_EQ(changes.changesAfter(1), nullptr);  // told and forgotten
    EXPECT_EQ(changes.revision(), 2u);
}

}  // namespace
}  // namespace lumora
