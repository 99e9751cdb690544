#pragma once

#include <chrono>
#include <functional>
#include <source_location>

namespace lumora::test {

// Processes events until condition holds or timeoutMs passes; returns the condition.
// Every wait for something to happen is this one, on that thing. A wait that runs out
// says so on standard error with the caller's place: a check that then fails names its
// cause, and a wait that never had a chance (a condition that cannot come true) shows up
// as lost time in any run.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000,
               std::source_location where = std::source_location::current());

// Waits until every event posted to this thread before the call has been delivered: the
// queued calls and answers already on their way have arrived. What they post in turn
// may still be on its way.
bool waitForPostedEvents(int timeoutMs = 5000);

// Processes events for ms milliseconds with nothing to end it sooner. Only for a test that
// shows something does NOT happen within a stated time, or that lets a timer under test
// run its period: name that period at the call (a constant of the test, or the program's
// own), and before a check that nothing happened, wait for a sign that the work ended.
void letTimePass(int ms);
inline void letTimePass(std::chrono::milliseconds period) {
    letTimePass(static_cast<int>(period.count()));
}

}  // namespace lumora::test
