// The application's side of "app/window_effects", against a registry whose handler
// records each call and answers as told.
#include "ui/window/window_effects.h"

#include "core/service_container.h"
#include "lumora/method_channel.h"

#include "wait.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace lumora::ui {
namespace {

// One call as the host received it, kept so that tests can check both the method name and the
// exact argument types.
struct Call {
    QString method;
    QVariant arguments;
};

// Requests go out through the registry to a recording handler, and answers come back through a
// callback. Tests change reply to choose what the host says next. effects keeps the registry's
// address, so the registry must be declared first.
class WindowEffectsClient : public ::testing::Test {
protected:
    WindowEffectsClient() {
        // The channel is registered before its handler is set, the same order as the application's
        // own setup of a channel in the other tests.
        registry.registerChannel(ChannelWindowEffects::channel);
        registry.setHandler(ChannelWindowEffects::channel,
                            [this](const QString& method, const QVariant& arguments) {
                                calls.push_back({method, arguments});
                                return reply;
                            });
    }

    // The call's answer, once the event loop has delivered it.
    bool glass(double transparency, bool blur = true, bool dark = false) {
        std::optional<bool> answer;
        effects.setGlass(transparency, blur, dark, [&](bool active) { answer = active; });
        // Callers may rely on their own code finishing before the callback runs, so an answer
        // given inside the call would be an error even if its value were right.
        EXPECT_FALSE(answer.has_value()) << "answered before the caller's step ended";
        // The callback writes to a local variable by reference, so this must not return before the
        // answer has arrived.
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    bool caption(std::optional<QColor> background, std::optional<QColor> text) {
        std::optional<bool> answer;
        effects.setCaption(background, text, [&](bool applied) { answer = applied; });
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    MethodChannelRegistry registry;
    ChannelWindowEffects effects{&registry};
    std::vector<Call> calls;
    // Unset stands for a method the host does not handle, which differs from an answer holding a
    // null value.
    std::optional<QVariant> reply = QVariant(true);
};

TEST_F(WindowEffectsClient, GlassSendsItsThreeValuesAndCountsOnlyAboveZero) {
    EXPECT_TRUE(glass(0.35, false, true));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, QStringLiteral("setGlass"));
    const QVariantMap sent = calls[0].arguments.toMap();
    EXPECT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.value(QStringLiteral("transparency")).typeId(), QMetaType::Double);
    EXPECT_EQ(sent.value(QStringLiteral("transparency")).toDouble(), 0.35);
    EXPECT_EQ(sent.value(QStringLiteral("blur")), QVariant(false));
    EXPECT_EQ(sent.value(QStringLiteral("dark")), QVariant(true));

    // A host answering true at no transparency has no glass showing.
    EXPECT_FALSE(glass(0.0));
    EXPECT_FALSE(glass(-0.1));
    // NaN compares false with everything, so it does not count as above zero.
    EXPECT_FALSE(glass(std::numeric_limits<double>::quiet_NaN()));
    // The one call from above and these three make four: the value affects how the answer is read,
    // not whether the host is asked.
    EXPECT_EQ(calls.size(), 4u);  // asked all the same
}

TEST_F(WindowEffectsClient, AnythingButABooleanTrueIsFalse) {
    // The values 1 and "true" both convert to true in a QVariant, so they show that the type
    // counts as well.
    for (const std::optional<QVariant>& answer :
         {std::optional<QVariant>(false), std::optional<QVariant>(std::nullopt),
          std::optional<QVariant>(QVariant()), std::optional<QVariant>(QVariant(1)),
          std::optional<QVariant>(QVariant(QStringLiteral("true")))}) {
        reply = answer;
        EXPECT_FALSE(glass(0.3));
        EXPECT_FALSE(caption(Qt::black, Qt::white));
    }
    // A failing host and no host at all answer false too.
    registry.setHandler(ChannelWindowEffects::channel,
                        [](const QString&, const QVariant&) -> std::optional<QVariant> {
                            // The exception must end as a false answer and not escape into the
                            // caller or the event loop.
                            throw std::runtime_error("no window");
                        });
    EXPECT_FALSE(glass(0.3));
    // With no registry there is nobody to ask, yet the callback must still run, or a caller
    // waiting for it would hang.
    ChannelWindowEffects orphan(nullptr);
    std::optional<bool> answer;
    orphan.setGlass(0.3, true, true, [&](bool active) { answer = active; });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

TEST_F(WindowEffectsClient, CaptionColoursTravelAsArgbIntegersOrNull) {
    EXPECT_TRUE(caption(std::nullopt, std::nullopt));
    QVariantMap sent = calls.back().arguments.toMap();
    // Looking up a missing key also gives a null value, so only contains() shows that the key was
    // really sent.
    ASSERT_TRUE(sent.contains(QStringLiteral("bg")));
    ASSERT_TRUE(sent.contains(QStringLiteral("fg")));
    EXPECT_TRUE(sent.value(QStringLiteral("bg")).isNull());
    EXPECT_TRUE(sent.value(QStringLiteral("fg")).isNull());

    EXPECT_TRUE(caption(QColor(0x20, 0x20, 0x20), QColor(Qt::white)));
    sent = calls.back().arguments.toMap();
    // An opaque colour has its top bit set: 0xFF202020 is 4280295456, above the largest int,
    // 2147483647, so it has to travel as a 64-bit integer.
    EXPECT_EQ(sent.value(QStringLiteral("bg")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(sent.value(QStringLiteral("bg")).toLongLong(), 0xFF202020LL);
    EXPECT_EQ(sent.value(QStringLiteral("fg")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(sent.value(QStringLiteral("fg")).toLongLong(), 4294967295LL);
}

struct ArgbCase {
    const char* name;
    QColor colour;
    QVariant expected;
};

TEST(ArgbValue, IsAnIntBelowTwoToTheThirtyOneElseALongLong) {
    // The alpha byte decides the type. At 127 the value is 0x7F123456 and fits an int; at 128 it
    // is 0x80123456 and needs 64 bits.
    const ArgbCase cases[] = {
        {"opaque_white", QColor(255, 255, 255), QVariant(qint64(4294967295))},
        {"opaque_black", QColor(0, 0, 0), QVariant(qint64(0xFF000000))},
        {"alpha_128", QColor(0x12, 0x34, 0x56, 128), QVariant(qint64(0x80123456))},
        {"alpha_127", QColor(0x12, 0x34, 0x56, 127), QVariant(int(0x7F123456))},
        {"transparent", QColor(0, 0, 0, 0), QVariant(int(0))},
        // Components scaled by 255 and rounded: 0.3 x 255 = 76.5 -> 77 (0x4D).
        {"fractional_alpha", QColor::fromRgbF(1.0f, 0.0f, 0.0f, 0.3f), QVariant(int(0x4DFF0000))},
    };
    for (const ArgbCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant value = argbValue(c.colour);
        // Two QVariants holding equal numbers of different integer types compare equal, so the
        // types are compared separately.
        EXPECT_EQ(value.typeId(), c.expected.typeId());
        EXPECT_EQ(value, c.expected);
    }
    EXPECT_TRUE(argbValue(std::nullopt).isNull());
}

TEST(WindowEffectsServices, AChannelClientAndAGlassFlagThatStartsFalse) {
    ServiceContainer container;
    MethodChannelRegistry registry;
    declareWindowEffectsServices(container, &registry);
    // The cast gives null for any other implementation, so this checks which class the container
    // made for the interface.
    EXPECT_NE(dynamic_cast<ChannelWindowEffects*>(&container.get<WindowEffects>()), nullptr);
    EXPECT_FALSE(container.get<NativeGlassActive>().value());
}

}  // namespace
}  // namespace lumora::ui
