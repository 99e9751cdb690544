#pragma once

#include <cstdint>

namespace lumora {

// Numbers asynchronous loads so that only the newest one may publish its result:
// every load takes a ticket, and a result whose ticket is no longer current is dropped.
class LoadGeneration {
public:
    using Ticket = std::uint64_t;

    // Starts a new load; every earlier ticket stops being current.
    Ticket next() noexcept { return ++current_; }

    // Makes every outstanding ticket stale without starting a load.
    void invalidate() noexcept { ++current_; }

    bool isCurrent(Ticket ticket) const noexcept { return ticket == current_; }
    Ticket current() const noexcept { return current_; }

private:
    Ticket current_ = 0;
};

}  // namespace lumora
