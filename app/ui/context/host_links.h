#pragma once

namespace lumora {
class MethodMessenger;
class PlaybackEventLog;
}  // namespace lumora

namespace lumora::ui {

// What start-up hands the views of the host and the process: the host's method channels
// (none when no host answers: every call then has no handler) and the playback event
// log the views show.
struct HostLinks {
    MethodMessenger* messenger = nullptr;
    PlaybackEventLog* eventLog = nullptr;
};

}  // namespace lumora::ui
