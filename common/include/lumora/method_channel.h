#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

namespace lumora {

// A named method channel between the application code and its host. Arguments and
// results are plain values: booleans, numbers, strings, and string-keyed maps of them.
//
// A call never throws: a channel nobody answers, a method a handler does not know, or
// a handler that fails all yield no value.
class MethodMessenger {
public:
    virtual ~MethodMessenger() = default;

    virtual std::optional<QVariant> invokeMethod(const QString& channel, const QString& method,
                                                 const QVariant& arguments = {}) noexcept = 0;
};

// A handler answers one call; no value means "not implemented".
using MethodHandler =
    std::function<std::optional<QVariant>(const QString& method, const QVariant& arguments)>;

// The host's registry: channels are registered by name, each may get a handler later.
class MethodChannelRegistry final : public MethodMessenger {
public:
    void registerChannel(const QString& name);
    void setHandler(const QString& name, MethodHandler handler);
    bool hasChannel(const QString& name) const;
    bool hasHandler(const QString& name) const;

    std::optional<QVariant> invokeMethod(const QString& channel, const QString& method,
                                         const QVariant& arguments = {}) noexcept override;

private:
    std::map<QString, MethodHandler> channels_;
};

}  // namespace lumora
