#pragma once

#include "core/load_generation.h"
#include "core/result.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

namespace lumora::stats {

// One block's figures: the last good answer stays while a newer load runs and after a
// failure; an answer for an earlier load is dropped.
template <class T>
class KeptAnswer {
public:
    using Done = std::function<void(Result<T>)>;

    const std::optional<T>& value() const noexcept { return value_; }

    // `call(receiver, done)` asks; `changed` runs when a new value is kept.
    template <class Call>
    void load(Call&& call, std::function<void()> changed) {
        const LoadGeneration::Ticket ticket = generation_.next();
        std::forward<Call>(call)(&receiver_, Done([this, ticket, changed = std::move(changed)](
                                                      Result<T> answer) {
            if (!generation_.isCurrent(ticket) || !answer.ok())
                return;
            value_ = std::move(answer).value();
            if (changed)
                changed();
        }));
    }

    // Stops the load in flight (its answer will be dropped) and forgets the value.
    void clear() {
        generation_.invalidate();
        value_.reset();
    }

private:
    QObject receiver_;
    LoadGeneration generation_;
    std::optional<T> value_;
};

}  // namespace lumora::stats
