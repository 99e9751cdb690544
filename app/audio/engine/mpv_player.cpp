/*
 * Drives one embedded libmpv core and turns its events into Qt signals. Requests go to libmpv
 * directly and return whether it accepted them; what follows comes back as events. For these,
 * wakeup runs on libmpv's side and queues a drain, which hands each event to handle, where cached
 * state is updated before the matching signal goes out. The playlist ids kept by open, append and
 * stop decide which load errors are still reported. A null handle_, after a failed start or after
 * dispose, turns the public operations into failures or no-ops.
 */
#include "audio/engine/mpv_player.h"

#include "core/platform/file_names.h"
#include "core/settings/setting_codec.h"

#include <mpv/client.h>

#include <QByteArray>
#include <QMetaObject>

#include <cmath>
#include <vector>

namespace lumora::engine {

namespace {

// Tags given to libmpv in observe and returned as reply_userdata with each change, where handle
// switches on them. A new property needs an entry here, a registration in observe and a case in
// handle that reads the same data format.
enum Observed : uint64_t {
    kPause = 1,
    kCachePause,
    kTimePos,
    kDuration,
    kEofReached,
    kAudioParams,
    kAudioDevice,
    kAudioBitrate,
    kAudioDeviceList,
    kPlaylistPos,
    kPlaylistCount,
};

// Rounds to the nearest microsecond, so 1.5 becomes 1500000. NaN, infinity and negative values
// become zero, which also keeps llround away from values it cannot represent.
Micros fromSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        return Micros(0);
    return Micros(static_cast<qint64>(std::llround(seconds * 1e6)));
}

// The reverse of fromSeconds, as text for libmpv: 90500000 microseconds are divided to 90.5 before
// formatting.
QString secondsText(Micros value) {
    return settings::shortestDecimal(double(value.count()) / 1e6);
}

// Linear search of a libmpv map by key. The result points into the node and lives only as long as
// it does; a node that is not a map, or a missing key, gives null, which nodeText and nodeInt
// accept.
const mpv_node* mapValue(const mpv_node& node, const char* key) {
    if (node.format != MPV_FORMAT_NODE_MAP || !node.u.list)
        return nullptr;
    for (int i = 0; i < node.u.list->num; ++i) {
        if (qstrcmp(node.u.list->keys[i], key) == 0)
            return &node.u.list->values[i];
    }
    return nullptr;
}

QString nodeText(const mpv_node* node) {
    return node && node->format == MPV_FORMAT_STRING ? QString::fromUtf8(node->u.string)
                                                     : QString();
}

std::optional<int> nodeInt(const mpv_node* node) {
    if (node && node->format == MPV_FORMAT_INT64)
        return int(node->u.int64);
    return std::nullopt;
}

}  // namespace

MpvPlayer::MpvPlayer(Options options, QObject* parent) : QObject(parent) {
    // On either failure below, handle_ ends up null and startError_ holds the reason.
    handle_ = mpv_create();
    if (!handle_) {
        startError_ = QStringLiteral("libmpv could not be created");
        return;
    }
    // An embedded audio player: no video, no window, no terminal, no key bindings,
    // no user configuration, and the core stays alive between files.
    const std::vector<std::pair<const char*, QByteArray>> settings = {
        {"config", "no"},
        {"vid", "no"},
        {"audio-display", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"ytdl", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"load-scripts", "no"},
        {"pause", "yes"},
    };
    for (const auto& [name, value] : settings)
        mpv_set_option_string(handle_, name, value.constData());
    // Like the settings above, the output driver is set before mpv_initialize, since several
    // options only take effect if they are known by then.
    if (!options.audioOutput.isEmpty())
        mpv_set_option_string(handle_, "ao", options.audioOutput.toUtf8().constData());
    const int started = mpv_initialize(handle_);
    if (started < 0) {
        startError_ = QString::fromUtf8(mpv_error_string(started));
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
        return;
    }
    // libmpv sends an initial change event for each observed property, so the cached state fills
    // through the same path as later changes.
    observe();
    mpv_set_wakeup_callback(handle_, &MpvPlayer::wakeup, this);
}

MpvPlayer::~MpvPlayer() {
    dispose();
}

// The format named here is the type handle casts the event data to: FLAG is read as int, INT64 as
// a 64-bit integer, STRING as char*. Changing one side alone would misread memory.
void MpvPlayer::observe() {
    mpv_observe_property(handle_, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, kCachePause, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, kAudioParams, "audio-params", MPV_FORMAT_NODE);
    mpv_observe_property(handle_, kAudioDevice, "audio-device", MPV_FORMAT_STRING);
    mpv_observe_property(handle_, kAudioBitrate, "audio-bitrate", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, kAudioDeviceList, "audio-device-list", MPV_FORMAT_NODE);
    mpv_observe_property(handle_, kPlaylistPos, "playlist-pos", MPV_FORMAT_INT64);
    mpv_observe_property(handle_, kPlaylistCount, "playlist-count", MPV_FORMAT_INT64);
}

void MpvPlayer::wakeup(void* context) {
    // libmpv's thread: never call into libmpv here, only queue the drain.
    static_cast<MpvPlayer*>(context)->requestDrain();
}

// Merges bursts of wakeups: only the caller that flips the flag from false to true posts a drain.
// The queued call moves the work to this object's thread.
void MpvPlayer::requestDrain() noexcept {
    if (drainQueued_.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &MpvPlayer::drain, Qt::QueuedConnection);
}

void MpvPlayer::drain() {
    // Cleared before reading, not after: a wakeup that arrives during the loop then queues another
    // drain, so its event is not left waiting.
    drainQueued_ = false;
    // A signal handler may dispose the player, so the handle is checked every time.
    while (handle_) {
        // A timeout of 0 polls without blocking the thread. The returned event is valid only until
        // the next call on this handle, so handle copies out what it keeps.
        mpv_event* event = mpv_wait_event(handle_, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            break;
        handle(*event);
    }
}

// In each branch the signal is emitted last. A slot may dispose the player, which frees the event
// data, so nothing from the event may be read after an emit.
void MpvPlayer::handle(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            // Only errors of entries still wanted are reported. If open replaced entry 4 with
            // entry 5, a late failure of 4 is no longer in liveEntries_ and is dropped. The second
            // argument tells whether the failed entry is the one last appended, rather than the
            // one opened.
            if (end && end->reason == MPV_END_FILE_REASON_ERROR &&
                liveEntries_.contains(end->playlist_entry_id)) {
                emit errorMessage(QStringLiteral("Cannot play the file: ") +
                                      QString::fromUtf8(mpv_error_string(end->error)),
                                  end->playlist_entry_id == appendedEntry_);
            }
            return;
        }
        case MPV_EVENT_FILE_LOADED:
            emit fileLoaded();
            return;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* log = static_cast<const mpv_event_log_message*>(event.data);
            if (log)
                emit logMessage(QString::fromUtf8(log->prefix),
                                QString::fromUtf8(log->text).trimmed());
            return;
        }
        case MPV_EVENT_PROPERTY_CHANGE:
            break;
        default:
            return;
    }
    const auto* change = static_cast<const mpv_event_property*>(event.data);
    if (!change)
        return;
    // libmpv sends format NONE when a property has no value, for example with no file loaded. Each
    // case below picks its own fallback instead of reading the data.
    const bool absent = change->format == MPV_FORMAT_NONE || !change->data;
    switch (event.reply_userdata) {
        case kPause:
            // Without a value the player counts as paused, so listeners are not told that
            // something plays.
            paused_ = absent || *static_cast<int*>(change->data) != 0;
            emit playingChanged(!paused_);
            return;
        case kCachePause:
            cachePaused_ = !absent && *static_cast<int*>(change->data) != 0;
            emit bufferingChanged(cachePaused_);
            return;
        case kTimePos:
            emit positionChanged(absent ? Micros(0)
                                        : fromSeconds(*static_cast<double*>(change->data)));
            return;
        case kDuration:
            emit durationChanged(absent ? Micros(0)
                                        : fromSeconds(*static_cast<double*>(change->data)));
            return;
        // With keep-open set, the last file stays loaded at its end, so reaching the end shows up
        // as this flag.
        case kEofReached:
            emit completedChanged(!absent && *static_cast<int*>(change->data) != 0);
            return;
        case kAudioParams: {
            MpvAudioParams params;
            if (!absent) {
                const auto& node = *static_cast<mpv_node*>(change->data);
                params.format = nodeText(mapValue(node, "format"));
                params.sampleRate = nodeInt(mapValue(node, "samplerate"));
                params.channels = nodeInt(mapValue(node, "channel-count"));
            }
            // Unchanged values are not announced again here, nor for the device, bitrate, device
            // list and playlist below; the pause, buffering, position, duration and end signals go
            // out with every event.
            if (params != audioParams_) {
                audioParams_ = params;
                emit audioParamsChanged();
            }
            return;
        }
        case kAudioDevice: {
            const QString device =
                absent ? QString() : QString::fromUtf8(*static_cast<char**>(change->data));
            if (device != audioDevice_) {
                audioDevice_ = device;
                emit audioDeviceChanged();
            }
            return;
        }
        case kAudioBitrate: {
            std::optional<double> bitrate;
            if (!absent)
                bitrate = *static_cast<double*>(change->data);
            if (bitrate != audioBitrate_) {
                audioBitrate_ = bitrate;
                emit audioBitrateChanged();
            }
            return;
        }
        case kAudioDeviceList: {
            QList<MpvDevice> devices;
            const auto* node = absent ? nullptr : static_cast<mpv_node*>(change->data);
            if (node && node->format == MPV_FORMAT_NODE_ARRAY && node->u.list) {
                for (int i = 0; i < node->u.list->num; ++i) {
                    const mpv_node& entry = node->u.list->values[i];
                    devices.append({nodeText(mapValue(entry, "name")),
                                    nodeText(mapValue(entry, "description"))});
                }
            }
            if (devices != audioDevices_) {
                audioDevices_ = devices;
                emit audioDevicesChanged();
            }
            return;
        }
        case kPlaylistPos:
        case kPlaylistCount: {
            // Position and count arrive as separate events, so each changes one field of a copy.
            // Listeners can see a state in between: going from one entry to two at position 0
            // gives count 2 with the old position kept.
            MpvPlaylist next = playlist_;
            // Absent becomes -1, which stands for no current entry; for the count it is raised to
            // 0.
            const qint64 value = absent ? -1 : *static_cast<qint64*>(change->data);
            if (event.reply_userdata == kPlaylistPos)
                next.current = int(value);
            else
                next.count = int(std::max<qint64>(value, 0));
            if (next != playlist_) {
                playlist_ = next;
                emit playlistChanged(playlist_);
            }
            return;
        }
        default:
            return;
    }
}

// Replaces the whole playlist with one file. The pause state is set first, so the new file starts
// out playing or paused as asked. False means that a request was refused; a file that fails to
// open later is reported through errorMessage.
bool MpvPlayer::open(const QString& resource, bool play, Micros start) {
    if (!handle_)
        return false;
    if (!setProperty(QStringLiteral("pause"), play ? QStringLiteral("no") : QStringLiteral("yes")))
        return false;
    // libmpv takes a path's bytes as they are: a name that is not UTF-8 reaches its file.
    const QByteArray url = platform::encodeFileName(resource);
    // A start of 90.5 seconds gives "start=90.5", an option for this file alone. Zero or less
    // leaves it out.
    const QByteArray options =
        start > Micros(0) ? QByteArray("start=") + secondsText(start).toUtf8() : QByteArray();
    // Arguments are passed by name, so the options do not depend on their place in loadfile's
    // argument list. keys and values must stay the same length and order.
    std::vector<const char*> keys = {"name", "url", "flags"};
    std::vector<const char*> values = {"loadfile", url.constData(), "replace"};
    if (!options.isEmpty()) {
        keys.push_back("options");
        values.push_back(options.constData());
    }
    std::vector<mpv_node> nodes(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        nodes[i].format = MPV_FORMAT_STRING;
        // The nodes borrow their strings from url and options, which must outlive the command. The
        // cast only satisfies the C type; libmpv does not modify the arguments.
        nodes[i].u.string = const_cast<char*>(values[i]);
    }
    mpv_node_list list{int(nodes.size()), nodes.data(), const_cast<char**>(keys.data())};
    mpv_node commandNode;
    commandNode.format = MPV_FORMAT_NODE_MAP;
    commandNode.u.list = &list;
    if (mpv_command_node(handle_, &commandNode, nullptr) < 0)
        return false;
    // Done only after libmpv accepted the load, so a refused one keeps the old entries. The
    // replaced playlist has a single entry, at index 0.
    liveEntries_.clear();
    appendedEntry_.reset();
    rememberEntry(0);
    return true;
}

bool MpvPlayer::append(const QString& resource) {
    if (!command({QStringLiteral("loadfile"), resource, QStringLiteral("append")}))
        return false;
    // The count is asked from libmpv, because playlist_ changes only once the event is drained.
    // With two entries now in the playlist, the new one is at index 1. If its id cannot be read,
    // append still succeeds, but errors of that entry are not reported.
    appendedEntry_ = rememberEntry(livePlaylist().count - 1);
    return true;
}

// Maps a playlist index to libmpv's entry id. Indexes shift when entries are removed; ids stay
// with their entry, which is why errors are matched by id.
std::optional<qint64> MpvPlayer::rememberEntry(int index) {
    const QByteArray name = "playlist/" + QByteArray::number(index) + "/id";
    const std::optional<qint64> id = int64Property(name.constData());
    if (id)
        liveEntries_.insert(*id);
    return id;
}

// The sample rate itself is not used: the property can only be read while decoded audio parameters
// exist, so a successful read is the answer.
bool MpvPlayer::decodedAudio() const {
    return int64Property("audio-params/samplerate").has_value();
}

std::optional<qint64> MpvPlayer::int64Property(const char* name) const {
    if (!handle_)
        return std::nullopt;
    int64_t value = 0;
    if (mpv_get_property(handle_, name, MPV_FORMAT_INT64, &value) < 0)
        return std::nullopt;
    return qint64(value);
}

// Reads the playlist at this moment, past the cached playlist_. A failed read gives count 0 and
// position -1, the same fallbacks as in handle.
MpvPlaylist MpvPlayer::livePlaylist() const {
    MpvPlaylist live;
    live.count = int(std::max<qint64>(int64Property("playlist-count").value_or(0), 0));
    live.current = int(int64Property("playlist-pos").value_or(-1));
    return live;
}

bool MpvPlayer::remove(int index) {
    return command({QStringLiteral("playlist-remove"), QString::number(index)});
}

bool MpvPlayer::play() {
    return setProperty(QStringLiteral("pause"), QStringLiteral("no"));
}

bool MpvPlayer::pause() {
    return setProperty(QStringLiteral("pause"), QStringLiteral("yes"));
}

bool MpvPlayer::stop() {
    // Forgotten before the command is sent and even if it fails, so a load error arriving after a
    // stop is not reported.
    liveEntries_.clear();
    appendedEntry_.reset();
    return command({QStringLiteral("stop")});
}

bool MpvPlayer::seek(Micros position) {
    // Negative positions are clamped to 0, because an absolute seek in libmpv takes a negative
    // time as counted from the end of the file.
    return command({QStringLiteral("seek"), secondsText(std::max(position, Micros(0))),
                    QStringLiteral("absolute")});
}

// Refuses NaN and infinity and raises negative values to 0. No upper limit is applied here, and
// the value is in libmpv's own volume scale.
bool MpvPlayer::setVolume(double volume) {
    if (!handle_ || !std::isfinite(volume))
        return false;
    double value = std::max(volume, 0.0);
    return mpv_set_property(handle_, "volume", MPV_FORMAT_DOUBLE, &value) >= 0;
}

bool MpvPlayer::setAudioDevice(const QString& name) {
    return setProperty(QStringLiteral("audio-device"), name);
}

bool MpvPlayer::setProperty(const QString& name, const QString& value) {
    if (!handle_)
        return false;
    return mpv_set_property_string(handle_, name.toUtf8().constData(),
                                   value.toUtf8().constData()) >= 0;
}

// An empty string means no handle, an unreadable property or an empty value; callers cannot tell
// these apart.
QString MpvPlayer::property(const QString& name) const {
    if (!handle_)
        return {};
    char* value = mpv_get_property_string(handle_, name.toUtf8().constData());
    if (!value)
        return {};
    const QString text = QString::fromUtf8(value);
    // libmpv allocated the string, so it must be released with mpv_free, after the copy is made.
    mpv_free(value);
    return text;
}

bool MpvPlayer::command(const QStringList& arguments) {
    if (!handle_ || arguments.isEmpty())
        return false;
    // args only points into these buffers, so bytes must stay alive and unchanged until
    // mpv_command returns.
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(arguments.size()));
    for (const QString& argument : arguments)
        bytes.push_back(platform::encodeFileName(argument));
    std::vector<const char*> args;
    for (const QByteArray& b : bytes)
        args.push_back(b.constData());
    // mpv_command finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    return mpv_command(handle_, args.data()) >= 0;
}

void MpvPlayer::requestLogMessages(const QString& level) {
    if (handle_)
        mpv_request_log_messages(handle_, level.toUtf8().constData());
}

void MpvPlayer::dispose() noexcept {
    if (!handle_)
        return;
    // handle_ is cleared first, so a call during teardown finds no handle and a second dispose
    // does nothing. The callback is removed before the core is destroyed, so libmpv no longer
    // calls into an object that may be going away.
    mpv_handle* handle = std::exchange(handle_, nullptr);
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    mpv_terminate_destroy(handle);
}

}  // namespace lumora::engine
