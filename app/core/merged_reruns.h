#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace lumora {

// One run at a time of work asked for again and again (a read, a load, a sort): requests
// made while a run is out are kept, and however many they are, they make one more run
// once it has ended. A burst of changes (a scan's batches) so costs two runs, not one
// each left running behind the newest, and the runs end in the order they began.
//
//   MergedReruns runs_{[this] { return startLoad(); }};
//   runs_.request();                          // on every change
//   void loaded(...) { publish(...); runs_.finished(); }
//
// Requests made before finished() (a listener's, told of the answer) are merged too.
class MergedReruns {
public:
    // Begins a run, which ends with finished(); false when it could begin none (what it
    // reads is not there yet): nothing is out then, and the next request tries again.
    using Start = std::function<bool()>;

    explicit MergedReruns(Start start) : start_(std::move(start)) {}
    MergedReruns(const MergedReruns&) = delete;
    MergedReruns& operator=(const MergedReruns&) = delete;

    // Begins a run now when none is out, else one after it.
    void request() {
        if (running_) {
            pending_ = true;
            return;
        }
        begin();
    }

    // The run out has ended, whatever its outcome. A run asked for meanwhile begins now
    // (or is tried): true when one was asked for.
    bool finished() {
        running_ = false;
        if (!std::exchange(pending_, false))
            return false;
        begin();
        return true;
    }

    bool running() const noexcept { return running_; }
    // Whether a run is asked for after the one out.
    bool pending() const noexcept { return pending_; }

private:
    void begin() {
        running_ = true;
        const std::uint64_t run = ++begun_;
        // A run that ended inside start (an answer at once) may have begun the next.
        if (!start_() && begun_ == run)
            running_ = false;
    }

    Start start_;
    std::uint64_t begun_ = 0;
    bool running_ = false;
    bool pending_ = false;
};

}  // namespace lumora
