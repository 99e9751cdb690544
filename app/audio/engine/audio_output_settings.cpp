/*
 * Keeps the chosen output device and the exclusive flag in one published value, writes changes to
 * the preference store and passes them on to the engine. A change goes ahead without a store or an
 * engine; the step that needs the absent one is left out. Turning exclusive output off with an
 * engine present is the one change published only on the engine's answer, and a counter tells
 * whether a newer switch has overtaken that answer. A separate function brings a new engine to the
 * stored settings, device first and exclusive mode second, polling while the device list is empty.
 */
#include "audio/engine/audio_output_settings.h"

#include "audio/engine/audio_engine.h"
#include "core/app_logger.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_rows.h"

#include <QPointer>
#include <QTimer>

namespace lumora::engine {

namespace {

const QString deviceKey = QLatin1String(settings::kAudioDeviceIdKey);
const QString exclusiveKey = QLatin1String(settings::kAudioExclusiveKey);

constexpr int deviceListTries = 10;
constexpr std::chrono::milliseconds deviceListWait{200};

}  // namespace

AudioOutputController::AudioOutputController(settings::PreferenceStore* store, EngineAccess engine,
                                             QObject* parent)
    : QObject(parent), store_(store), engine_(std::move(engine)), value_(build(store)) {}

AudioOutputSettings AudioOutputController::build(settings::PreferenceStore* store) {
    if (!store)
        return {};
    const auto device = store->readString(deviceKey);
    const auto exclusive = store->readBool(exclusiveKey);
    // One failed read drops both values, so a readable device is not paired with a guessed
    // exclusive flag.
    if (!device.ok() || !exclusive.ok())
        return {};
    AudioOutputSettings out;
    out.deviceId = device.value();
    out.exclusive = exclusive.value().value_or(false);
    return out;
}

void AudioOutputController::setDevice(std::optional<OutputDevice> device) {
    AudioOutputSettings next = settings();
    next.deviceId = device ? std::optional<QString>(device->id) : std::nullopt;
    value_.set(next);
    if (store_) {
        // The system default is stored as the absence of the key, which build reads back as no
        // device.
        const Result<void> stored =
            device ? store_->writeString(deviceKey, device->id) : store_->remove(deviceKey);
        if (!stored.ok())
            appLogger().warning(QStringLiteral("Could not save audio device"),
                                stored.error().message);
    }
    AudioEngine* engine = engine_ ? engine_() : nullptr;
    if (!engine) {
        appLogger().warning(QStringLiteral("Could not switch output device"),
                            QStringLiteral("no audio engine"));
        return;
    }
    engine->setOutputDevice(device.value_or(OutputDevice::systemDefault()));
}

void AudioOutputController::setExclusive(bool enabled) {
    // Raised for switches in both directions. If off is switch 1 and on follows as switch 2, the
    // late answer to 1 finds the counter at 2 and does not publish false over the newer choice.
    const quint64 switchNumber = ++exclusiveSwitches_;
    saveExclusive(enabled);
    AudioEngine* engine = engine_ ? engine_() : nullptr;
    if (!engine) {
        // No engine will ever answer, so leaving exclusive output is published at once here as
        // well.
        publishExclusive(enabled);
        appLogger().warning(QStringLiteral("Could not switch exclusive mode"),
                            QStringLiteral("no audio engine"));
        return;
    }
    if (enabled) {
        // Told first: the player then holds its volume at unity for the device it opens.
        publishExclusive(true);
        engine->setExclusive(true);
        return;
    }
    // Told once the engine is back on shared output: the volume the player then gives back
    // goes to the stream, not to the device's own volume, which exclusive output drives.
    QPointer<AudioOutputController> self(this);
    // The answer may come after this controller is gone, so the callback tests the guarded pointer
    // before it reads the counter.
    engine->setExclusive(false, [self, switchNumber] {
        if (self && self->exclusiveSwitches_ == switchNumber)
            self->publishExclusive(false);
    });
}

// Either switch also clears an earlier refusal, so the refusal stands only until the user chooses
// again.
void AudioOutputController::publishExclusive(bool enabled) {
    AudioOutputSettings next = settings();
    next.exclusive = enabled;
    next.exclusiveRefused = false;
    value_.set(next);
}

// Sends nothing to the engine. The stored flag is cleared too, so the next start does not ask for
// exclusive output again; the refusal itself is not stored.
void AudioOutputController::exclusiveRefused() {
    AudioOutputSettings next = settings();
    next.exclusive = false;
    next.exclusiveRefused = true;
    value_.set(next);
    saveExclusive(false);
}

void AudioOutputController::saveExclusive(bool enabled) {
    if (!store_)
        return;
    const Result<void> stored = store_->writeBool(exclusiveKey, enabled);
    if (!stored.ok())
        appLogger().warning(QStringLiteral("Could not save exclusive mode"),
                            stored.error().message);
}

void applyAudioOutputSettings(AudioEngine& engine, const AudioOutputSettings& settings,
                              std::function<void()> done) {
    QPointer<AudioEngine> target(&engine);
    // Copied, like the device id below, because the settings reference may be gone by the time a
    // later try runs.
    const bool exclusive = settings.exclusive;
    auto finish = [target, exclusive, done = std::move(done)] {
        // The switch is only started here: done runs straight after the call and does not wait for
        // the engine to complete it.
        if (target && exclusive)
            target->setExclusive(true);
        if (done)
            done();
    };
    // No particular device is wanted, so there is no list to wait for and done runs before this
    // function returns.
    if (!settings.deviceId || *settings.deviceId == QLatin1String("auto"))
        return finish();

    const QString wanted = *settings.deviceId;
    auto tries = std::make_shared<int>(0);
    // The function holds a pointer to itself so that each timer can call it again; this cycle
    // lasts until the chain clears it.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [target, wanted, tries, attempt, finish] {
        if (!target) {
            const auto chain = attempt;
            *chain = nullptr;
            return;
        }
        const QList<OutputDevice> devices = target->outputDevices();
        // Only an empty list is retried. The first try is immediate, so ten tries mean nine waits,
        // 1.8 s at most; the tenth goes on with the empty list.
        if (devices.isEmpty() && ++*tries < deviceListTries) {
            QTimer::singleShot(deviceListWait, target.data(), [attempt] { (*attempt)(); });
            return;
        }
        // When the wanted device is not listed, the engine keeps the device it has, and the
        // exclusive mode is still applied.
        for (const OutputDevice& device : devices) {
            if (device.id == wanted) {
                target->setOutputDevice(device);
                break;
            }
        }
        // The chain ends here: drop its self-reference, keeping what is still needed,
        // since resetting destroys this very closure.
        const auto finishNow = finish;
        const auto chain = attempt;
        *chain = nullptr;
        finishNow();
    };
    (*attempt)();
}

}  // namespace lumora::engine
