/*
 * Keeps the song count, the duration and the joined meta line of a list of track ids current. The
 * property setters, the listener on the track map and the language signal all end in recompute(),
 * which rebuilds the texts from the stored ids and parts and announces them with one textsChanged.
 * Until bind() has supplied the track map and the language controller, the total is zero and the
 * localisations are default ones.
 */
#include "features/library/collection_summary.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

namespace lumora::library {

std::chrono::milliseconds totalDurationOf(const QStringList& trackIds,
                                          const RecordMap<Track>& tracks) {
    std::chrono::milliseconds total{0};
    for (const QString& id : trackIds) {
        const auto it = tracks.constFind(id);
        if (it != tracks.constEnd())
            total += it->duration;
    }
    return total;
}

CollectionSummary::CollectionSummary(QObject* parent) : QObject(parent) {
    recompute();
}

CollectionSummary::~CollectionSummary() = default;

void CollectionSummary::componentComplete() {
    // An earlier bind() call stands: binding again would add a second listener and a second
    // connection.
    if (tracks_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        ServiceContainer& services = context->services();
        if (services.isDeclared<TracksByIdEntry>() &&
            services.isDeclared<l10n::LanguageController>())
            bind(services.get<TracksByIdEntry>(), services.get<l10n::LanguageController>());
    }
}

void CollectionSummary::bind(TracksByIdEntry& tracks, l10n::LanguageController& language) {
    tracks_ = &tracks;
    language_ = &language;
    tracks.holder().listen(this, [this](const RecordMap<Track>&) { recompute(); });
    connect(&language, &l10n::LanguageController::languageChanged, this,
            &CollectionSummary::recompute);
    recompute();
}

void CollectionSummary::setTrackIds(const QStringList& ids) {
    if (ids == trackIds_)
        return;
    trackIds_ = ids;
    // Handlers of this signal still read the old texts; textsChanged follows once recompute() has
    // replaced them.
    emit trackIdsChanged();
    recompute();
}

void CollectionSummary::setLeadingParts(const QStringList& parts) {
    if (parts == leadingParts_)
        return;
    leadingParts_ = parts;
    emit leadingPartsChanged();
    recompute();
}

void CollectionSummary::recompute() {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    // Tracks of 60000 and 30000 ms listed as a, b, a give 150000 ms.
    total_ = tracks_ ? totalDurationOf(trackIds_, tracks_->value()) : std::chrono::milliseconds{0};
    songCount_ = library::songCountText(l10n, trackIds_.size());
    duration_ = trackIds_.isEmpty() ? QString() : formatTotalDuration(l10n, total_);
    QStringList parts = leadingParts_;
    parts << songCount_ << duration_;
    meta_ = joinMeta(parts);
    emit textsChanged();
}

}  // namespace lumora::library
