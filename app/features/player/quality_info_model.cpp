/*
 * Turns an audio format, the current signal, the badges and the badge setting into the text and
 * badges of the quality views. Sources arrive through bind, called directly or by
 * componentComplete, and each change in them or in the format leads to refresh. That one method
 * recomputes the line and both badges, and signals only what differs. The sources are not owned:
 * they are held in QPointers, so refresh tests each for null and also works before bind.
 */
#include "features/player/quality_info_model.h"

#include "audio/engine/engine_providers.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "ui/context/app_context.h"
#include "ui/player/player_state_bridge.h"

#include <exception>

namespace lumora::player_views {

QualityInfoModel::QualityInfoModel(QObject* parent) : QObject(parent) {}

void QualityInfoModel::bind(ValueHolder<std::optional<engine::SignalInfo>>& signal,
                            ValueHolder<QList<SignalBadgeData>>& badges,
                            settings::SettingNotifier& mode, ui::PlayerStateBridge* player) {
    signal_ = &signal;
    badges_ = &badges;
    mode_ = &mode;
    player_ = player;
    // The player is optional; without one no track counts as failed, and the last signal is never
    // dropped.
    if (player) {
        connect(player, &ui::PlayerStateBridge::errorTrackIdChanged, this,
                &QualityInfoModel::refresh);
        connect(player, &ui::PlayerStateBridge::currentTrackIdChanged, this,
                &QualityInfoModel::refresh);
    }
    connect(&signal, &ValueHolderBase::changed, this, &QualityInfoModel::refresh);
    connect(&badges, &ValueHolderBase::changed, this, &QualityInfoModel::refresh);
    connect(&mode, &settings::SettingNotifier::valueChanged, this, &QualityInfoModel::refresh);
    // Picks up the values the sources already hold, which no change signal would announce.
    refresh();
}

void QualityInfoModel::setFormat(const ui::AudioFormatValue& format) {
    if (format == format_)
        return;
    format_ = format;
    // Emitted before refresh, so a directly connected handler still reads the old line text here;
    // lineChanged follows if that text changes.
    emit formatChanged();
    refresh();
}

QString QualityInfoModel::tag() const {
    if (!format_.valid())
        return {};
    return qualityTag(format_.format()).value_or(QString());
}

bool QualityInfoModel::tagHighlighted() const {
    const QString t = tag();
    return t == QLatin1String("HR") || t == QLatin1String("DSD");
}

int QualityInfoModel::lineBadgeTone() const noexcept {
    return static_cast<int>(lineBadge_ ? lineBadge_->tone : SignalBadgeTone::neutral);
}

int QualityInfoModel::barBadgeTone() const noexcept {
    return static_cast<int>(barBadge_ ? barBadge_->tone : SignalBadgeTone::neutral);
}

void QualityInfoModel::componentComplete() {
    // Sources bound by hand before QML completes the object are kept.
    if (signal_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& services = context->services();
        // All services are fetched before bind runs, so if one throws, the model stays unbound as
        // a whole and still shows what the format alone gives.
        bind(services.get<engine::SignalInfoSource>().holder(),
             services.get<SignalBadgesEntry>().holder(),
             services.get<settings::SettingsState>().notifier(
                 settings::SettingRow::bitPerfectBadge),
             &services.get<ui::PlayerStateBridge>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Quality information unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void QualityInfoModel::refresh() {
    // The last known signal stays while the next one loads; a track that failed has none,
    // and what was kept is another track's.
    const bool failed = player_ && !player_->errorTrackId().isEmpty() &&
                        player_->errorTrackId() == player_->currentTrackId();
    // The failure test comes first because the holder may still carry the previous track's signal.
    // An empty holder without a failure leaves lastSignal_ as it was.
    if (failed)
        lastSignal_.reset();
    else if (signal_ && signal_->value())
        lastSignal_ = signal_->value();
    const QList<SignalBadgeData> badges = badges_ ? badges_->value() : QList<SignalBadgeData>();
    const BitPerfectBadgeMode mode =
        mode_ ? bitPerfectBadgeModeNamed(mode_->variantValue().toString())
              : BitPerfectBadgeMode::card;

    // Chosen before the text, because qualityLineParts is told whether the line goes without a
    // badge.
    const std::optional<SignalBadgeData> line = qualityLineBadge(badges, mode);
    const QString text = format_.valid()
                             ? qualityLineParts(format_.format(), lastSignal_, !line.has_value())
                                   .join(QStringLiteral(" | "))
                             : QString();
    // Text and badge share one signal, so both are stored before it is emitted and handlers never
    // see a new text with an old badge.
    if (text != lineText_ || line != lineBadge_) {
        lineText_ = text;
        lineBadge_ = line;
        emit lineChanged();
    }
    // The bar's badge does not depend on the setting, so a change of mode alone never emits
    // barChanged.
    const std::optional<SignalBadgeData> bar = barBadge(badges);
    if (bar != barBadge_) {
        barBadge_ = bar;
        emit barChanged();
    }
}

}  // namespace lumora::player_views
