#pragma once

#include <QList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace lumora::audio {

// Cancellation of one background analysis. Lives on the UI thread; it is cancelled at
// most once and never reset.
class CancelToken {
public:
    using Listener = std::function<void()>;
    using Remover = std::function<void()>;

    bool isCancelled() const noexcept { return cancelled_; }

    // A listener added after cancel() runs at once, and its remover does nothing.
    Remover addListener(Listener listener);

    // Calls every listener once, in the order they were added; later calls do nothing.
    void cancel();

private:
    struct Entry {
        quint64 id;
        Listener listener;
    };

    bool cancelled_ = false;
    quint64 nextId_ = 0;
    // Shared with the removers, so a remover outliving the token stays harmless.
    std::shared_ptr<QList<Entry>> listeners_ = std::make_shared<QList<Entry>>();
};

// The native cancel flag of one call: written once on the UI thread, read by the
// library on the worker thread while the call runs.
class NativeCancelFlag {
public:
    NativeCancelFlag() = default;
    NativeCancelFlag(const NativeCancelFlag&) = delete;
    NativeCancelFlag& operator=(const NativeCancelFlag&) = delete;

    void set() noexcept { value_.store(1, std::memory_order_relaxed); }
    bool isSet() const noexcept { return value_.load(std::memory_order_relaxed) != 0; }
    const std::int32_t* address() const noexcept {
        return reinterpret_cast<const std::int32_t*>(&value_);
    }

private:
    static_assert(sizeof(std::atomic<std::int32_t>) == sizeof(std::int32_t));
    static_assert(std::atomic<std::int32_t>::is_always_lock_free);
    std::atomic<std::int32_t> value_{0};
};

// Mirrors token into a fresh flag until the returned guard is released.
class CancelMirror {
public:
    explicit CancelMirror(CancelToken& token);
    CancelMirror(const CancelMirror&) = delete;
    CancelMirror& operator=(const CancelMirror&) = delete;
    ~CancelMirror() { release(); }

    const std::shared_ptr<NativeCancelFlag>& flag() const noexcept { return flag_; }
    // Takes the listener off the token; the flag stays valid for whoever still holds it.
    void release();

private:
    std::shared_ptr<NativeCancelFlag> flag_ = std::make_shared<NativeCancelFlag>();
    CancelToken::Remover remover_;
};

}  // namespace lumora::audio
