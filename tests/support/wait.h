#pragma once

#include <functional>

namespace lumora::test {

// Processes events until condition holds or timeoutMs passes; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// Processes events for about ms milliseconds.
void processEventsFor(int ms);

}  // namespace lumora::test
