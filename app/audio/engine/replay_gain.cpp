/*
 * Decides the ReplayGain of a track and derives from it what is shown and what libmpv is told. The
 * stored settings are read into one value, which the settings source rebuilds when one of its four
 * rows changes. isAlbumContext settles album or track gain for automatic mode, then replayGainDb
 * and replayGainKindOf make the same choice for the figure and its label. resolveReplayGain joins
 * the two, appliedOf reduces the result for display, and mergeReplayGain writes that into the
 * signal path.
 */
#include "audio/engine/replay_gain.h"

#include "core/settings/setting_codec.h"
#include "core/settings/settings_state.h"

#include <algorithm>
#include <cmath>

namespace lumora::engine {

namespace {

using settings::SettingRow;

// The album context counts in automatic mode alone; the fixed track and album modes ignore it.
bool prefersAlbum(ReplayGainMode mode, bool albumContext) {
    return mode == ReplayGainMode::album || (mode == ReplayGainMode::automatic && albumContext);
}

// Keeps a gain with the peak of the same scope, so that switching scope can't limit an album gain
// by a track peak.
struct GainPair {
    std::optional<double> gain;
    std::optional<double> peak;
};

}  // namespace

QString toString(const ReplayGainSettings& s) {
    return QStringLiteral("ReplayGainSettings(%1 preamp %2 clip %3 fallback %4)")
        .arg(toString(s.mode), settings::shortestDecimal(s.preampDb),
             s.preventClipping ? QStringLiteral("true") : QStringLiteral("false"),
             settings::shortestDecimal(s.fallbackDb));
}

QString toString(const ReplayGainApplied& a) {
    return QStringLiteral("ReplayGainApplied(%1, %2)")
        .arg(toString(a.kind),
             a.wantedDb ? settings::shortestDecimal(*a.wantedDb) : QStringLiteral("null"));
}

ReplayGainSettings readReplayGainSettings(settings::SettingsState& state) {
    ReplayGainSettings out;
    const auto mode = settings::asString(state.notifier(SettingRow::replayGainMode).value());
    const auto preamp = settings::asDouble(state.notifier(SettingRow::replayGainPreamp).value());
    const auto clip =
        settings::asBool(state.notifier(SettingRow::replayGainPreventClipping).value());
    const auto fallback =
        settings::asDouble(state.notifier(SettingRow::replayGainFallback).value());
    // A missing mode and an unknown mode name both end as off.
    out.mode =
        mode ? replayGainModeFromName(*mode).value_or(ReplayGainMode::off) : ReplayGainMode::off;
    // NaN or infinity counts as unreadable too, because it would spread through the sum in
    // replayGainDb.
    out.preampDb = preamp && std::isfinite(*preamp) ? *preamp : 0.0;
    out.preventClipping = clip.value_or(true);
    out.fallbackDb = fallback && std::isfinite(*fallback) ? *fallback : 0.0;
    return out;
}

ReplayGainSettingsSource::ReplayGainSettingsSource(settings::SettingsState& state, QObject* parent)
    : QObject(parent), state_(state), value_(readReplayGainSettings(state)) {
    for (SettingRow row : {SettingRow::replayGainMode, SettingRow::replayGainPreamp,
                           SettingRow::replayGainPreventClipping, SettingRow::replayGainFallback}) {
        // A change of one row rereads the four together, so the published value matches what is
        // stored at that moment.
        connect(&state_.notifier(row), &settings::SettingNotifier::valueChanged, this,
                [this] { value_.set(readReplayGainSettings(state_)); });
    }
}

std::optional<double> replayGainDb(const Track& track, const ReplayGainSettings& settings,
                                   bool albumContext, bool limitToPeak) {
    if (settings.mode == ReplayGainMode::off)
        return std::nullopt;
    if (!track.replayGain)
        return settings.fallbackDb;
    const ReplayGainInfo& rg = *track.replayGain;
    const GainPair album{rg.albumGain, rg.albumPeak};
    const GainPair single{rg.trackGain, rg.trackPeak};
    GainPair pair = prefersAlbum(settings.mode, albumContext) ? album : single;
    // The preferred scope falls back to the other when it has no gain: album mode on a track with
    // only a track gain uses that gain and its peak.
    if (!pair.gain)
        pair = prefersAlbum(settings.mode, albumContext) ? single : album;
    if (!pair.gain)
        return settings.fallbackDb;
    double db = *pair.gain + settings.preampDb;
    // The loudest gain that keeps the peak at full scale is -20*log10(peak). With a gain of 4 dB,
    // a preamp of 3 and a peak of 0.5, the 7 dB wanted become about 6.02. A peak above 1 gives a
    // negative limit, 1.2 about -1.58 dB. A missing or non-positive peak sets no limit.
    if (settings.preventClipping && limitToPeak && pair.peak && *pair.peak > 0)
        db = std::min(db, -20.0 * std::log10(*pair.peak));
    return db;
}

// Repeats the scope choice of replayGainDb, including its switch to the other scope; the two must
// change together or the label would name a gain that wasn't used.
std::optional<ReplayGainKind> replayGainKindOf(const Track& track,
                                               const ReplayGainSettings& settings,
                                               bool albumContext) {
    if (settings.mode == ReplayGainMode::off)
        return std::nullopt;
    if (!track.replayGain || (!track.replayGain->trackGain && !track.replayGain->albumGain))
        return ReplayGainKind::fallback;
    if (prefersAlbum(settings.mode, albumContext))
        return track.replayGain->albumGain ? ReplayGainKind::album : ReplayGainKind::track;
    return track.replayGain->trackGain ? ReplayGainKind::track : ReplayGainKind::album;
}

bool isAlbumContext(const player::PlayerState& state, const AlbumIdOf& albumIdOf) {
    if (!state.playContext || state.playContext->type != player::PlayContextType::Album ||
        !state.playContext->id)
        return false;
    const QString& albumId = *state.playContext->id;
    if (state.shuffle)
        return false;
    const player::QueueItem* current = state.currentItem();
    // A track whose album is unknown compares unequal to the album id, so it ends the album
    // context.
    if (!current || albumIdOf(current->trackId) != albumId)
        return false;
    if (state.repeat == player::RepeatMode::One)
        return true;
    const int last = int(state.queue.size()) - 1;
    std::optional<int> next;
    // With three tracks and index 2 there is no following track, unless the whole queue repeats,
    // when index 0 follows and must be from the album as well.
    if (state.currentIndex < last)
        next = state.currentIndex + 1;
    else if (state.repeat == player::RepeatMode::All)
        next = 0;
    if (!next)
        return true;
    return albumIdOf(state.queue[*next].trackId) == albumId;
}

ReplayGainResolution resolveReplayGain(const std::optional<Track>& track,
                                       const ReplayGainSettings& settings, bool albumContext,
                                       ReplayGainPath path) {
    // The empty resolution has 0 dB and no kind, so appliedOf shows nothing for a DSD track.
    if (!track || track->format.codec == AudioCodec::dsd)
        return {};
    const bool limitToPeak = path != ReplayGainPath::usbHardware;
    const std::optional<double> db = replayGainDb(*track, settings, albumContext, limitToPeak);
    if (!db)
        return {};
    // The last value is computed without the peak limit, whatever the path. In the 7 dB example
    // the standard path applies 6.02 and wants 7, while the USB hardware path has 7 for both.
    return {*db, replayGainKindOf(*track, settings, albumContext),
            replayGainDb(*track, settings, albumContext, false)};
}

std::optional<ReplayGainApplied> appliedOf(const ReplayGainResolution& r) {
    if (!r.kind)
        return std::nullopt;
    // A gain of zero is still shown when the peak limit caused it: 3 dB wanted at a peak of 1.0
    // gives 0 dB applied, and the 3 is kept as wanted.
    if (r.db == 0.0 && (!r.wanted || *r.wanted == 0.0))
        return std::nullopt;
    ReplayGainApplied applied;
    applied.kind = *r.kind;
    if (r.wanted && *r.wanted != 0.0)
        applied.wantedDb = r.wanted;
    return applied;
}

MpvReplayGainConfig mpvReplayGainConfig(const ReplayGainSettings& settings, bool albumContext,
                                        const std::optional<Track>& loaded) {
    MpvReplayGainConfig config;
    switch (settings.mode) {
        case ReplayGainMode::off:
            config.mode = MpvReplayGainMode::none;
            break;
        case ReplayGainMode::track:
            config.mode = MpvReplayGainMode::track;
            break;
        case ReplayGainMode::album:
            config.mode = MpvReplayGainMode::album;
            break;
        case ReplayGainMode::automatic:
            config.mode = albumContext ? MpvReplayGainMode::album : MpvReplayGainMode::track;
            break;
    }
    config.preampDb = settings.preampDb;
    config.clip = settings.preventClipping;
    // This is the user's fallback for files without gain; a measured track replaces it below.
    config.fallbackDb = settings.mode == ReplayGainMode::off ? 0.0 : settings.fallbackDb;
    if (settings.mode != ReplayGainMode::off && loaded && loaded->replayGain &&
        loaded->replayGain->source == ReplayGainSource::measured) {
        // The figure already includes the preamp and the peak limit. It belongs to this one track,
        // so the config has to be built again when another track is loaded.
        if (const auto db = replayGainDb(*loaded, settings, albumContext, true))
            config.fallbackDb = *db;
    }
    return config;
}

std::optional<SignalInfo> mergeReplayGain(const std::optional<SignalInfo>& info,
                                          const std::optional<ReplayGainApplied>& applied) {
    if (!info || !applied)
        return info;
    SignalInfo merged = *info;
    // The signal path already states a gain, so its figure and route stay and just the kind and
    // the wanted gain are added.
    if (info->replayGainDb) {
        merged.replayGainKind = applied->kind;
        merged.replayGainWantedDb = applied->wantedDb;
        return merged;
    }
    // Exclusive USB output without a hardware volume, where a boost is wanted but no gain is
    // reported: 4 dB wanted is shown as 0 dB applied digitally, with the 4 beside it. In the
    // remaining cases the info is returned unchanged.
    if (info->usbExclusive.value_or(false) && !info->hardwareVolumeDb && applied->wantedDb &&
        *applied->wantedDb > 0) {
        merged.replayGainDb = 0.0;
        merged.replayGainVia = ReplayGainVia::digital;
        merged.replayGainKind = applied->kind;
        merged.replayGainWantedDb = applied->wantedDb;
        return merged;
    }
    return info;
}

}  // namespace lumora::engine
