#pragma once

#include "audio/engine/engine_types.h"
#include "core/value_holder.h"

#include <QObject>

#include <functional>
#include <optional>

namespace lumora::settings {
class PreferenceStore;
}

namespace lumora::engine {

class AudioEngine;

// The chosen output device (none = the system default), exclusive output, and whether
// the device refused exclusive output since the last switch (never stored).
struct AudioOutputSettings {
    std::optional<QString> deviceId;
    bool exclusive = false;
    bool exclusiveRefused = false;

    friend bool operator==(const AudioOutputSettings&, const AudioOutputSettings&) = default;
};

// Holds the output settings, stores them, and tells the engine. Store and engine
// failures are logged; the published settings keep the user's choice regardless.
class AudioOutputController final : public QObject {
    Q_OBJECT

public:
    using EngineAccess = std::function<AudioEngine*()>;

    // Without a store it publishes and switches but stores nothing.
    AudioOutputController(settings::PreferenceStore* store, EngineAccess engine,
                          QObject* parent = nullptr);

    const AudioOutputSettings& settings() const noexcept { return value_.value(); }
    ValueHolder<AudioOutputSettings>& holder() noexcept { return value_; }

    // The settings as stored.
    static AudioOutputSettings build(settings::PreferenceStore* store);

    // By value: read again after the published settings are replaced.
    void setDevice(std::optional<OutputDevice> device);
    // Entering exclusive output is published at once, leaving it once the engine has left.
    void setExclusive(bool enabled);
    // The engine already went back to shared output; remember that it had to.
    void exclusiveRefused();

private:
    void saveExclusive(bool enabled);
    void publishExclusive(bool enabled);

    settings::PreferenceStore* store_;
    EngineAccess engine_;
    ValueHolder<AudioOutputSettings> value_;
    quint64 exclusiveSwitches_ = 0;  // a late engine answer to an older switch is dropped
};

// Moves a new engine to the stored device once libmpv has listed its devices (up to
// ten tries 200 ms apart), then applies a stored exclusive mode. done runs at the end.
void applyAudioOutputSettings(AudioEngine& engine, const AudioOutputSettings& settings,
                              std::function<void()> done = {});

}  // namespace lumora::engine
