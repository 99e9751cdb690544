// A call through the messenger tells a reply, a handler's error and a missing handler
// apart; the plain call still yields a value or none.
#include "lumora/method_channel.h"
#include "test_strings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumora {
namespace {

using test::qs;

// A messenger that only has the plain call, as a host built against the old contract.
class PlainMessenger final : public MethodMessenger {
public:
    // Only this one method is overridden. The callMethod used on this class below is the inherited
    // one, which has nothing but this call to work from.
    std::optional<QVariant> invokeMethod(const QString&, const QString& method,
                                         const QVariant&) noexcept override {
        if (method == qs("ping"))
            return QVariant(qs("pong"));
        return std::nullopt;
    }
};

TEST(MethodCall, RepliesErrorsAndMissingHandlersAreToldApart) {
    MethodChannelRegistry registry;
    // Registered but given no handler, so that this channel can be compared with
    // "app.lumora/none", which the registry has never heard of. Both must report noHandler.
    registry.registerChannel(qs("app.lumora/usb_spike"));
    // This channel is not registered first: setting a handler is enough for calls to reach it.
    registry.setCallHandler(qs("app.lumora/test"),
                            [](const QString& method, const QVariant&) -> std::optional<MethodCallResult> {
                                if (method == qs("open"))
                                    return MethodCallResult::replied(QVariantMap{{qs("ok"), true}});
                                // A null value is still a reply. Returning std::nullopt instead
                                // would say that the method has no handler.
                                if (method == qs("play"))
                                    return MethodCallResult::replied(QVariant());
                                if (method == qs("stop"))
                                    return MethodCallResult::failed({qs("busy"), qs("Device busy")});
                                // The exception must not reach the caller. It becomes an error
                                // with the code "failed" and a fixed message, and its own text
                                // "gone" does not appear.
                                if (method == qs("boom"))
                                    throw std::runtime_error("gone");
                                return std::nullopt;
                            });
    using Kind = MethodCallResult::Kind;
    struct Case {
        const char* channel;
        const char* method;
        Kind kind;
        const char* code;
        const char* message;
    };
    for (const Case& c :
         {Case{"app.lumora/test", "open", Kind::reply, "", ""},
          Case{"app.lumora/test", "play", Kind::reply, "", ""},
          Case{"app.lumora/test", "stop", Kind::error, "busy", "Device busy"},
          Case{"app.lumora/test", "boom", Kind::error, "failed", "The handler failed"},
          Case{"app.lumora/test", "other", Kind::noHandler, "noHandler",
               "No handler for \"other\" on app.lumora/test"},
          Case{"app.lumora/usb_spike", "listDevices", Kind::noHandler, "noHandler",
               "No handler for \"listDevices\" on app.lumora/usb_spike"},
          Case{"app.lumora/none", "stop", Kind::noHandler, "noHandler",
               "No handler for \"stop\" on app.lumora/none"}}) {
        SCOPED_TRACE(c.method);
        const MethodCallResult result = registry.callMethod(qs(c.channel), qs(c.method));
        EXPECT_EQ(result.kind(), c.kind);
        // The error can be read for a reply too, where code and message are both empty.
        EXPECT_EQ(result.error().code, qs(c.code));
        EXPECT_EQ(result.error().message, qs(c.message));
        // The plain call: a value only for a reply.
        EXPECT_EQ(registry.invokeMethod(qs(c.channel), qs(c.method)).has_value(), c.kind == Kind::reply);
    }
    EXPECT_EQ(registry.callMethod(qs("app.lumora/test"), qs("open")).value().toMap().value(qs("ok")),
              QVariant(true));

    PlainMessenger plain;
    EXPECT_EQ(plain.callMethod(qs("x"), qs("ping")).value(), QVariant(qs("pong")));
    // The plain call cannot say why it gave nothing, so its std::nullopt is taken as a missing
    // handler.
    EXPECT_TRUE(plain.callMethod(qs("x"), qs("other")).isMissing());
}

}  // namespace
}  // namespace lumora
