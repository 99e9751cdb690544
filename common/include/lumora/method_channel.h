#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

namespace lumora {

// A handler's refusal of a call: a short code and a readable message.
struct MethodError {
    QString code;
    QString message;

    friend bool operator==(const MethodError&, const MethodError&) = default;
};

// How a call ended: a reply (which may be null), an error reported by the handler, or no
// handler on the channel for the method. Callers that show failures tell them apart.
class MethodCallResult {
public:
    enum class Kind { reply, error, noHandler };

    static MethodCallResult replied(QVariant value) { return {Kind::reply, std::move(value), {}}; }
    static MethodCallResult failed(MethodError error) { return {Kind::error, {}, std::move(error)}; }
    static MethodCallResult missing(const QString& channel, const QString& method) {
        return {Kind::noHandler, {},
                {QStringLiteral("noHandler"),
                 QStringLiteral("No handler for \"%1\" on %2").arg(method, channel)}};
    }

    Kind kind() const noexcept { return kind_; }
    bool ok() const noexcept { return kind_ == Kind::reply; }
    bool isMissing() const noexcept { return kind_ == Kind::noHandler; }
    const QVariant& value() const noexcept { return value_; }
    // The error's code and message; for no handler, "noHandler" and its text.
    const MethodError& error() const noexcept { return error_; }

private:
    MethodCallResult(Kind kind, QVariant value, MethodError error)
        : kind_(kind), value_(std::move(value)), error_(std::move(error)) {}

    Kind kind_;
    QVariant value_;
    MethodError error_;
};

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

    // The same call, telling a reply, a handler's error and a missing handler apart. By
    // default no value counts as no handler.
    virtual MethodCallResult callMethod(const QString& channel, const QString& method,
                                        const QVariant& arguments = {}) noexcept {
        if (auto value = invokeMethod(channel, method, arguments))
            return MethodCallResult::replied(std::move(*value));
        return MethodCallResult::missing(channel, method);
    }
};

// A handler answers one call; no value means "not implemented".
using MethodHandler =
    std::function<std::optional<QVariant>(const QString& method, const QVariant& arguments)>;
// A handler that can refuse a call with an error of its own; no value means "not
// implemented".
using MethodCallHandler = std::function<std::optional<MethodCallResult>(const QString& method,
                                                                        const QVariant& arguments)>;

// The host's registry: channels are registered by name, each may get a handler later.
class MethodChannelRegistry final : public MethodMessenger {
public:
    void registerChannel(const QString& name);
    void setHandler(const QString& name, MethodHandler handler);
    // Replaces the channel's handler with one that can report errors.
    void setCallHandler(const QString& name, MethodCallHandler handler);
    bool hasChannel(const QString& name) const;
    bool hasHandler(const QString& name) const;

    // An error reply gives no value here.
    std::optional<QVariant> invokeMethod(const QString& channel, const QString& method,
                                         const QVariant& arguments = {}) noexcept override;
    MethodCallResult callMethod(const QString& channel, const QString& method,
                                const QVariant& arguments = {}) noexcept override;

private:
    std::map<QString, MethodCallHandler> channels_;
};

}  // namespace lumora
