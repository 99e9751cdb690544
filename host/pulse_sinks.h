#pragma once

#include <QByteArray>

#include <pulse/sample.h>
#include <pulse/volume.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

namespace lumora::host {

// What the sound server tells of one sink, all from one sink-info reply.
struct SinkFigures {
    std::uint32_t index = 0;
    QByteArray name;
    pa_sample_spec spec{};
    pa_cvolume volume{};
    bool muted = false;
    bool hardwareVolume = false;
};

// The sinks of the PulseAudio server (or of PipeWire through pipewire-pulse), asked on
// the calling thread.
//
// One connection is kept between calls and made again when it has dropped; every
// answer is asked for afresh, so the default sink and the levels are those of the
// moment. A call waits at most `timeout` in all (connecting included), so a stuck
// server costs one bounded wait and never freezes the caller; after such a timeout
// the connection is dropped and the next call connects anew. The server is never
// started on our behalf.
class PulseSinks {
public:
    struct Options {
        // The server to connect to ("unix:/path"); empty: libpulse's usual choice
        // (PULSE_SERVER, the client configuration, then the user's runtime socket).
        QByteArray server;
        std::chrono::milliseconds timeout{1000};
    };

    PulseSinks();
    explicit PulseSinks(Options options);
    ~PulseSinks();
    PulseSinks(const PulseSinks&) = delete;
    PulseSinks& operator=(const PulseSinks&) = delete;

    // The sink of that name, or the default sink for an empty name; none when there is
    // no such sink, no server, or no answer in time.
    std::optional<SinkFigures> sink(const QByteArray& name);

    // Sets the sink's level (as sink() names it) so that its loudest channel is at
    // highest, keeping the balance between channels; true once the server confirmed it.
    bool scaleVolume(const QByteArray& name, pa_volume_t highest);

    // Whether a connection is up now (it may still have dropped unnoticed).
    bool connected() const noexcept;

private:
    using Clock = std::chrono::steady_clock;

    std::optional<SinkFigures> query(const QByteArray& name, Clock::time_point deadline);
    bool connect(Clock::time_point deadline);
    void disconnect() noexcept;
    // Runs the loop until done() holds; false at the deadline or when the connection
    // fails meanwhile.
    template <class Done>
    bool runUntil(Done done, Clock::time_point deadline);
    // Waits for op to complete; on failure cancels it (its callback never runs) and
    // drops the connection. Takes the operation's reference.
    bool finish(pa_operation* op, Clock::time_point deadline);
    void dispatchPending() noexcept;

    Options options_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace lumora::host
