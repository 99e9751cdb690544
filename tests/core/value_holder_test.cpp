#include "core/value_holder.h"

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

}  // namespace
}  // namespace lumora
