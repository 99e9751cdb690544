#pragma once

// The sleep timer's service entries: its clock and the timer itself, wired to the
// container's player controller and the audio engine's fade.

#include "audio/sleep/sleep_timer_controller.h"

namespace lumora {
class ServiceContainer;
}

namespace lumora::audio {

// sleepTimerClockProvider: every clock reading of the sleep timer. The system clock
// unless a test declares another.
struct SleepTimerClock {
    WallClock now;
};

// The engine's fade as the sleep timer sees it; an error when the engine cannot be
// had (the timer then stops without fading). A fader stays valid until the next call
// or until the source goes.
FaderSource engineFaderSource(ServiceContainer& container);

// Declares sleepTimerClockProvider (SleepTimerClock) and sleepTimerProvider
// (SleepTimerController over the player controller, the engine's fade, the options
// kept in the preference store that start-up binds, and Qt timers).
void declareSleepTimerServices(ServiceContainer& container);

}  // namespace lumora::audio
