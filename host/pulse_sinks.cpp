#include "pulse_sinks.h"

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <algorithm>
#include <climits>

namespace lumora::host {

namespace {

// The server's own name for whichever sink is the default at the moment of asking,
// so a query needs one round trip instead of two.
constexpr char kDefaultSink[] = "@DEFAULT_SINK@";
constexpr char kClientName[] = "Lumora";

int microsecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::microseconds::rep>(left.count(), 0, INT_MAX));
}

struct SinkReply {
    std::optional<SinkFigures> figures;
};

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
    auto* reply = static_cast<SinkReply*>(userdata);
    if (eol != 0 || !info || reply->figures)
        return;
    SinkFigures figures;
    figures.index = info->index;
    figures.name = QByteArray(info->name ? info->name : "");
    figures.spec = info->sample_spec;
    figures.volume = info->volume;
    figures.muted = info->mute != 0;
    figures.hardwareVolume = (info->flags & PA_SINK_HW_VOLUME_CTRL) != 0;
    reply->figures = figures;
}

void onSuccess(pa_context*, int success, void* userdata) {
    *static_cast<bool*>(userdata) = success != 0;
}

}  // namespace

PulseSinks::PulseSinks() : PulseSinks(Options{}) {}

PulseSinks::PulseSinks(Options options) : options_(std::move(options)), loop_(pa_mainloop_new()) {}

PulseSinks::~PulseSinks() {
    disconnect();
    if (loop_)
        pa_mainloop_free(loop_);
}

bool PulseSinks::connected() const noexcept {
    return context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
}

std::optional<SinkFigures> PulseSinks::sink(const QByteArray& name) {
    return query(name, Clock::now() + options_.timeout);
}

bool PulseSinks::scaleVolume(const QByteArray& name, pa_volume_t highest) {
    const Clock::time_point deadline = Clock::now() + options_.timeout;
    const std::optional<SinkFigures> figures = query(name, deadline);
    if (!figures || !pa_cvolume_valid(&figures->volume))
        return false;
    pa_cvolume volume = figures->volume;
    // Keeps the balance: every channel moves by the same factor (all channels at the
    // new level when they were all silent).
    pa_cvolume_scale(&volume, std::min<pa_volume_t>(highest, PA_VOLUME_MAX));
    bool success = false;
    pa_operation* op =
        pa_context_set_sink_volume_by_index(context_, figures->index, &volume, onSuccess, &success);
    return op && finish(op, deadline) && success;
}

std::optional<SinkFigures> PulseSinks::query(const QByteArray& name, Clock::time_point deadline) {
    if (!loop_)
        return std::nullopt;
    dispatchPending();
    if (!connected() && !connect(deadline))
        return std::nullopt;
    SinkReply reply;
    pa_operation* op = pa_context_get_sink_info_by_name(
        context_, name.isEmpty() ? kDefaultSink : name.constData(), onSinkInfo, &reply);
    if (!op || !finish(op, deadline))
        return std::nullopt;
    return reply.figures;
}

bool PulseSinks::connect(Clock::time_point deadline) {
    disconnect();
    context_ = pa_context_new(pa_mainloop_get_api(loop_), kClientName);
    if (!context_)
        return false;
    const char* server = options_.server.isEmpty() ? nullptr : options_.server.constData();
    if (pa_context_connect(context_, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !runUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                  deadline)) {
        disconnect();
        return false;
    }
    return true;
}

void PulseSinks::disconnect() noexcept {
    if (!context_)
        return;
    // Cancels every pending operation, so no callback reaches a reply that is gone.
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

template <class Done>
bool PulseSinks::runUntil(Done done, Clock::time_point deadline) {
    while (!done()) {
        if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            return false;
        if (Clock::now() >= deadline)
            return false;
        if (pa_mainloop_prepare(loop_, microsecondsUntil(deadline)) < 0 ||
            pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
            return false;
    }
    return true;
}

bool PulseSinks::finish(pa_operation* op, Clock::time_point deadline) {
    const bool ended =
        runUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, deadline);
    const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
    if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
        pa_operation_cancel(op);
    pa_operation_unref(op);
    // No answer in time: the server is stuck or gone; start over next time.
    if (!ended)
        disconnect();
    return done;
}

void PulseSinks::dispatchPending() noexcept {
    // Notices a connection the server closed since the last call. A few passes at
    // most: the loop is only asked what is ready now.
    for (int pass = 0; pass < 4; ++pass)
        if (pa_mainloop_iterate(loop_, 0, nullptr) <= 0)
            break;
}

}  // namespace lumora::host
