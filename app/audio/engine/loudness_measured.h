#pragma once

#include "core/value_holder.h"

namespace lumora::engine {

// Raised by one for every measured gain the loudness queue stores; the player watches
// it to re-read the gains of the tracks it has loaded. Starts at 0 and only grows.
class LoudnessMeasuredNotifier final {
public:
    void raise() { value_.set(value_.value() + 1); }
    int value() const noexcept { return value_.value(); }
    ValueHolder<int>& holder() noexcept { return value_; }

private:
    ValueHolder<int> value_{0};
};

}  // namespace lumora::engine
