/*
 * Wires the audio engine and the services around it into the container. The factories fetch what
 * they need from the container when they run. Building the engine entry applies the stored output
 * settings, routes refusals of exclusive mode back to the output controller and binds the
 * equaliser. The output controller and the player reach the engine through callbacks, while the
 * signal path holds a direct reference and merges in the applied ReplayGain.
 */
#include "audio/engine/engine_providers.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/eq_settings.h"
#include "audio/engine/loudness_measured.h"
#include "audio/engine/mpv_engine.h"
#include "audio/player/listening_tracker.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_state.h"
#include "domain/repositories.h"

namespace lumora::engine {

AudioEngineEntry::AudioEngineEntry(ServiceContainer& container, std::unique_ptr<AudioEngine> engine)
    : engine_(std::move(engine)) {
    // Settings are applied inside the constructor, so whoever asks the entry for its engine finds
    // them already in place.
    auto& outputs = container.get<AudioOutputController>();
    applyAudioOutputSettings(*engine_, outputs.settings());
    refusals_ = QObject::connect(engine_.get(), &AudioEngine::exclusiveFailure, &outputs,
                                 [&outputs](const QString&) { outputs.exclusiveRefused(); });
    bindEqualizer(container.get<EqSettingsController>(), *engine_);
}

AudioEngineEntry::~AudioEngineEntry() {
    // Disconnecting first keeps a failure signalled during disposal from reaching the output
    // controller.
    QObject::disconnect(refusals_);
    engine_->dispose();
}

SignalInfoSource::SignalInfoSource(AudioEngine& engine, ReplayGainAppliedSource& applied,
                                   QObject* parent)
    : QObject(parent), engine_(engine), applied_(applied) {
    // Fills the value at once; otherwise it would stay empty until one of the two sources changed.
    refresh();
    connect(&engine_, &AudioEngine::signalInfoChanged, this, [this] { refresh(); });
    applied_.holder().listen(this, [this](const auto&) { refresh(); });
}

void SignalInfoSource::refresh() {
    // Rebuilds the value from both current inputs, so it does not matter which of them triggered
    // the refresh.
    value_.set(mergeReplayGain(engine_.currentSignalInfo(), applied_.holder().value()));
}

void declareEngineServices(ServiceContainer& container, EngineServiceOptions options) {
    container.declare<LoudnessMeasuredNotifier>(
        [](ServiceContainer&) { return std::make_unique<LoudnessMeasuredNotifier>(); });
    container.declare<ReplayGainSettingsSource>([](ServiceContainer& c) {
        return std::make_unique<ReplayGainSettingsSource>(c.get<settings::SettingsState>());
    });
    container.declare<ReplayGainPathSource>(
        [](ServiceContainer&) { return std::make_unique<ReplayGainPathSource>(); });
    container.declare<ReplayGainAppliedSource>(
        [](ServiceContainer&) { return std::make_unique<ReplayGainAppliedSource>(); });
    // The engine is passed as a callback because the entry's constructor itself fetches this
    // controller: resolving the entry here would make the two factories call each other.
    container.declare<AudioOutputController>([](ServiceContainer& c) {
        return std::make_unique<AudioOutputController>(
            &c.get<settings::PreferenceStore>(),
            [&c] { return &c.get<AudioEngineEntry>().engine(); });
    });
    container.declare<EqSettingsController>([](ServiceContainer& c) {
        return std::make_unique<EqSettingsController>(c.get<settings::SettingsState>());
    });
    // Options are captured by copy because the factory outlives this call. The messenger inside is
    // a plain pointer and must still be valid when the engine is built.
    container.declare<AudioEngineEntry>([options](ServiceContainer& c) {
        return std::make_unique<AudioEngineEntry>(
            c, std::make_unique<MpvEngine>(options.player, WindowsAudioDevice(options.messenger)));
    });
    container.declare<SignalInfoSource>([](ServiceContainer& c) {
        return std::make_unique<SignalInfoSource>(c.get<AudioEngineEntry>().engine(),
                                                  c.get<ReplayGainAppliedSource>());
    });
    container.declare<EnginePlayerController>([eventLog = options.eventLog](ServiceContainer& c) {
        EnginePlayerServices services;
        // Building the player does not by itself create the engine; the first call does. The
        // lambda refers to the container, which must outlive the player.
        services.engine = [&c] { return &c.get<AudioEngineEntry>().engine(); };
        services.catalog = &c.get<CatalogRepository>();
        services.replayGainSettings = &c.get<ReplayGainSettingsSource>().holder();
        services.replayGainPath = &c.get<ReplayGainPathSource>().holder();
        services.replayGainApplied = &c.get<ReplayGainAppliedSource>();
        services.loudnessMeasured = &c.get<LoudnessMeasuredNotifier>().holder();
        services.output = &c.get<AudioOutputController>().holder();
        // Listening tracking is optional: without a declared tracker the player gets null.
        player::ListeningSink* tracker =
            c.isDeclared<player::ListeningTracker>() ? &c.get<player::ListeningTracker>() : nullptr;
        return std::make_unique<EnginePlayerController>(services, tracker, eventLog);
    });
}

}  // namespace lumora::engine
