#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class QThreadPool;

namespace lumora::ui {

// Admits at most `capacity` thumbnail creations at a time, first come first served: a
// creation that finds every slot taken waits in a queue until a running one hands its
// slot on. Only creations pass here; reads of existing thumbnails do not. Thread-safe.
class ThumbnailGate {
public:
    static constexpr int kSlots = 2;
    using Ticket = std::uint64_t;
    // Runs with true when admitted, or with false when the gate closes first.
    using Job = std::function<void(bool admitted)>;

    explicit ThumbnailGate(QThreadPool& pool, int capacity = kSlots);
    ~ThumbnailGate();
    ThumbnailGate(const ThumbnailGate&) = delete;
    ThumbnailGate& operator=(const ThumbnailGate&) = delete;

    // Starts job on the pool now when a slot is free, else queues it. The slot is held
    // until job returns, whether it succeeded or not.
    Ticket enter(Job job);
    // The same under a ticket taken beforehand, so that the caller can withdraw it as
    // soon as it may be queued.
    Ticket reserve();
    void enter(Ticket ticket, Job job);

    // Takes a still waiting job out of the queue, unrun; false when it was admitted
    // already (or never queued).
    bool withdraw(Ticket ticket);

    // Runs every waiting job with false and admits nothing more.
    void close();

    int running() const;
    int waiting() const;
    // The most creations that ever ran at once (diagnostics and tests).
    int peakRunning() const;

private:
    struct Waiting {
        Ticket ticket;
        Job job;
    };

    void start(Job job);
    void leave();

    QThreadPool& pool_;
    const int slots_;
    mutable std::mutex mutex_;
    std::deque<Waiting> queue_;
    int running_ = 0;
    int peak_ = 0;
    Ticket nextTicket_ = 0;
    bool closed_ = false;
};

}  // namespace lumora::ui
