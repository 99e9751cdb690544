/*
 * Feeds the measurement block from two live sources, the loudness queue's state and the library's
 * breakdown. A change in either, or of the language, runs recompute(), which builds a whole new
 * view and emits changed() only if it differs from the last. The property getters read that stored
 * view, while press() acts on the queue itself and lets the queue's state change bring the new
 * view back.
 */
#include "features/settings/replay_gain_measure_model.h"

#include "audio/loudness/loudness_queue.h"
#include "core/service_container.h"
#include "data/local/repositories/local_loudness_repository.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::settings_views {

ReplayGainMeasureModel::ReplayGainMeasureModel(QObject* parent) : QObject(parent) {}

ReplayGainMeasureModel::~ReplayGainMeasureModel() = default;

void ReplayGainMeasureModel::bind(ServiceContainer& services) {
    services_ = &services;
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &ReplayGainMeasureModel::recompute);
    // The queue and the repository are both optional. Without the queue press() does nothing;
    // without the repository no breakdown arrives and the face stays "empty".
    if (services.isDeclared<audio::LoudnessQueue>()) {
        queue_ = &services.get<audio::LoudnessQueue>();
        connect(&queue_->stateHolder(), &ValueHolderBase::changed, this,
                &ReplayGainMeasureModel::recompute);
    }
    // Watched only while the block shows; a failed query keeps the last counts.
    if (services.isDeclared<LocalLoudnessRepository>())
        breakdownWatch_ = services.get<LocalLoudnessRepository>().watchBreakdown(
            this, [this](Result<LoudnessBreakdown> result) {
                if (!result.ok())
                    return;
                breakdown_ = std::move(result).value();
                recompute();
            });
    // The connections report only later changes, so the state at binding time has to be read here.
    recompute();
}

void ReplayGainMeasureModel::recompute() {
    // Before bind() there is no language service, so default-built texts are used.
    const l10n::AppLocalizations texts =
        services_ ? services_->get<l10n::LanguageController>().localizations()
                  : l10n::AppLocalizations();
    // A default-built state takes the place of a queue that was never declared or has been
    // destroyed.
    const audio::LoudnessQueueState idle;
    ReplayGainMeasureView next =
        replayGainMeasureView(texts, breakdown_, queue_ ? queue_->state() : idle);
    // The queue may report changes that alter nothing on screen; comparing the views spares QML
    // from reading all the properties again.
    if (next == view_)
        return;
    view_ = std::move(next);
    emit changed();
}

QString ReplayGainMeasureModel::face() const {
    using Face = ReplayGainMeasureView::Face;
    switch (view_.face) {
        case Face::idle:
            return QStringLiteral("idle");
        case Face::running:
            return QStringLiteral("running");
        case Face::paused:
            return QStringLiteral("paused");
        case Face::empty:
            break;
    }
    // Reached by the empty face. The switch has no default, so compilers that check enum switches
    // can warn when a new face is added.
    return QStringLiteral("empty");
}

void ReplayGainMeasureModel::press() {
    if (!queue_)
        return;
    // The queue's status is read at the moment of the press, not taken from view_. The library may
    // still show as empty, yet the action follows what the queue is doing.
    switch (queue_->state().status) {
        case audio::LoudnessQueueStatus::idle:
            // Not awaited: the queue's state tells how the run goes.
            queue_->start();
            break;
        case audio::LoudnessQueueStatus::running:
            queue_->pause();
            break;
        case audio::LoudnessQueueStatus::paused:
            queue_->resume();
            break;
    }
}

void ReplayGainMeasureModel::componentComplete() {
    // An earlier bind() from C++ wins; binding again would double the connections.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
