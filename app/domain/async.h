#pragma once

#include "core/result.h"

#include <QObject>

#include <functional>
#include <utility>

namespace lumora {

// The answer of a one-shot repository call, delivered once on the UI thread while the
// receiver given with the call still lives.
template <class T>
using Reply = std::function<void(Result<T>)>;

// Values of a watched query: the current value at once, then a new one after every
// change of what it reads; failures arrive as errors.
template <class T>
using StreamSink = std::function<void(Result<T>)>;

// Keeps a watch alive; the watch stops when the handle is destroyed or cancelled.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() noexcept {
        if (auto c = std::exchange(cancel_, {}))
            c();
    }
    bool active() const noexcept { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace lumora
