/*
 * Routes a call by channel name to the handler stored for it and turns the outcome into a
 * MethodCallResult. Both kinds of handler are kept in one form, so callMethod does all the
 * dispatching and invokeMethod only narrows its result. A name mapped to an empty function is a
 * channel registered without a handler.
 */
#include "lumora/method_channel.h"

#include <QLoggingCategory>

#include <exception>

namespace lumora {

namespace {
Q_LOGGING_CATEGORY(lcChannel, "lumora.channel", QtInfoMsg)
}

void MethodChannelRegistry::registerChannel(const QString& name) {
    // Leaves an existing entry alone, so registering a name again does not drop its handler.
    channels_.try_emplace(name);
}

void MethodChannelRegistry::setHandler(const QString& name, MethodHandler handler) {
    if (!handler) {
        // Wrapping an empty function would make hasHandler true and calls throw; storing an empty
        // one makes them report noHandler.
        channels_[name] = nullptr;
        return;
    }
    channels_[name] = [handler = std::move(handler)](const QString& method,
                                                     const QVariant& arguments)
                          -> std::optional<MethodCallResult> {
        if (auto value = handler(method, arguments))
            return MethodCallResult::replied(std::move(*value));
        return std::nullopt;
    };
}

void MethodChannelRegistry::setCallHandler(const QString& name, MethodCallHandler handler) {
    channels_[name] = std::move(handler);
}

bool MethodChannelRegistry::hasChannel(const QString& name) const {
    return channels_.contains(name);
}

bool MethodChannelRegistry::hasHandler(const QString& name) const {
    const auto it = channels_.find(name);
    return it != channels_.end() && static_cast<bool>(it->second);
}

std::optional<QVariant> MethodChannelRegistry::invokeMethod(const QString& channel,
                                                            const QString& method,
                                                            const QVariant& arguments) noexcept {
    MethodCallResult result = callMethod(channel, method, arguments);
    if (!result.ok())
        return std::nullopt;
    // A null QVariant reply still comes back as an engaged optional, distinct from no value.
    return result.value();
}

MethodCallResult MethodChannelRegistry::callMethod(const QString& channel, const QString& method,
                                                   const QVariant& arguments) noexcept {
    const auto it = channels_.find(channel);
    if (it == channels_.end() || !it->second)
        return MethodCallResult::missing(channel, method);
    // An exception leaving this noexcept function would terminate the program; its text goes to
    // the log instead, and the caller gets a fixed "failed" error.
    try {
        if (auto result = it->second(method, arguments))
            return std::move(*result);
        return MethodCallResult::missing(channel, method);
    } catch (const std::exception& e) {
        qCWarning(lcChannel).noquote()
            << "Channel" << channel << "failed on" << method << ":" << e.what();
    } catch (...) {
        qCWarning(lcChannel).noquote() << "Channel" << channel << "failed on" << method;
    }
    return MethodCallResult::failed({QStringLiteral("failed"), QStringLiteral("The handler failed")});
}

}  // namespace lumora
