#include "lumora/method_channel.h"

#include <QLoggingCategory>

#include <exception>

namespace lumora {

namespace {
Q_LOGGING_CATEGORY(lcChannel, "lumora.channel", QtInfoMsg)
}

void MethodChannelRegistry::registerChannel(const QString& name) {
    channels_.try_emplace(name);
}

void MethodChannelRegistry::setHandler(const QString& name, MethodHandler handler) {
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
    const auto it = channels_.find(channel);
    if (it == channels_.end() || !it->second)
        return std::nullopt;
    try {
        return it->second(method, arguments);
    } catch (const std::exception& e) {
        qCWarning(lcChannel).noquote()
            << "Channel" << channel << "failed on" << method << ":" << e.what();
    } catch (...) {
        qCWarning(lcChannel).noquote() << "Channel" << channel << "failed on" << method;
    }
    return std::nullopt;
}

}  // namespace lumora
