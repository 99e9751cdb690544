#pragma once

#include "audio/engine/engine_types.h"
#include "audio/engine/signal_info.h"
#include "audio/player/player_state.h"
#include "core/value_holder.h"
#include "domain/track.h"

#include <QObject>

#include <functional>
#include <optional>

namespace lumora::settings {
class SettingsState;
}

namespace lumora::engine {

// The user's ReplayGain settings as one value.
struct ReplayGainSettings {
    ReplayGainMode mode = ReplayGainMode::off;
    double preampDb = 0.0;
    bool preventClipping = true;
    double fallbackDb = 0.0;

    friend bool operator==(const ReplayGainSettings&, const ReplayGainSettings&) = default;
};
QString toString(const ReplayGainSettings& settings);

// The settings as stored; the defaults for anything unreadable.
ReplayGainSettings readReplayGainSettings(settings::SettingsState& state);

// Follows the four stored ReplayGain settings.
class ReplayGainSettingsSource final : public QObject {
    Q_OBJECT

public:
    explicit ReplayGainSettingsSource(settings::SettingsState& state, QObject* parent = nullptr);
    ValueHolder<ReplayGainSettings>& holder() noexcept { return value_; }

private:
    settings::SettingsState& state_;
    ValueHolder<ReplayGainSettings> value_;
};

// The ReplayGain path in force; the desktop build always plays the standard path.
class ReplayGainPathSource final {
public:
    ValueHolder<ReplayGainPath>& holder() noexcept { return value_; }

private:
    ValueHolder<ReplayGainPath> value_{ReplayGainPath::standard};
};

// The gain on the current track, for display.
struct ReplayGainApplied {
    ReplayGainKind kind = ReplayGainKind::track;
    std::optional<double> wantedDb;

    friend bool operator==(const ReplayGainApplied&, const ReplayGainApplied&) = default;
};
QString toString(const ReplayGainApplied& applied);

class ReplayGainAppliedSource final {
public:
    // Publishes only a value that differs from the current one.
    void set(std::optional<ReplayGainApplied> value) { value_.set(std::move(value)); }
    ValueHolder<std::optional<ReplayGainApplied>>& holder() noexcept { return value_; }

private:
    ValueHolder<std::optional<ReplayGainApplied>> value_;
};

// The gain to apply to one track: none when the mode is off. Tracks without gain
// values get the fallback, untouched by the pre-amplification and the peak limit.
std::optional<double> replayGainDb(const Track& track, const ReplayGainSettings& settings,
                                   bool albumContext, bool limitToPeak);
std::optional<ReplayGainKind> replayGainKindOf(const Track& track,
                                               const ReplayGainSettings& settings,
                                               bool albumContext);

using AlbumIdOf = std::function<std::optional<QString>(const QString& trackId)>;

// Whether album gain applies in automatic mode: played in order from its album, and the
// following track (if any) from the same album.
bool isAlbumContext(const player::PlayerState& state, const AlbumIdOf& albumIdOf);

// The resolution of one track: the gain to apply, its kind and the gain wanted before
// the peak limit.
struct ReplayGainResolution {
    double db = 0.0;
    std::optional<ReplayGainKind> kind;
    std::optional<double> wanted;

    friend bool operator==(const ReplayGainResolution&, const ReplayGainResolution&) = default;
};

ReplayGainResolution resolveReplayGain(const std::optional<Track>& track,
                                       const ReplayGainSettings& settings, bool albumContext,
                                       ReplayGainPath path);

// What is shown as applied for a resolution; none when no gain is in force.
std::optional<ReplayGainApplied> appliedOf(const ReplayGainResolution& resolution);

// What libmpv is told. A measured gain is not in the file, so it reaches libmpv as the
// fallback of the loaded track; with ReplayGain off the fallback is zero, because
// libmpv would apply it to untagged files even then.
MpvReplayGainConfig mpvReplayGainConfig(const ReplayGainSettings& settings, bool albumContext,
                                        const std::optional<Track>& loaded);

// The signal path with the decided ReplayGain added.
std::optional<SignalInfo> mergeReplayGain(const std::optional<SignalInfo>& info,
                                          const std::optional<ReplayGainApplied>& applied);

}  // namespace lumora::engine
