/*
 * Drives one track's spectrum page, joining the library's track, its stored quality check and a
 * fresh analysis into properties for QML. Binding to the services comes first; from then on a new
 * track id refreshes the track, the stored check and the analysis in that order. Results flow from
 * the analysis queue through analysed(), by way of the image builder when there is a spectrogram,
 * into data_. token_ marks the current run, and results that arrive under a cancelled token are
 * dropped.
 */
#include "features/quality/spectrum_page_model.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "features/quality/quality_text.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/theme/screen_metrics.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QQmlEngine>

namespace lumora::quality {

double spectrumPageMaxWidth(double windowWidth) noexcept {
    switch (ui::screenSizeFor(windowWidth)) {
    case ui::ScreenSize::desktop:
        return 1400;
    case ui::ScreenSize::tablet:
        return 720;
    case ui::ScreenSize::mobile:
        break;
    }
    return 640;
}

QStringList spectrumTileValues(const QualityFacts& facts, l10n::Language language) {
    const QualityNumbers numbers(language);
    const QString percent = language == l10n::Language::vietnamese ? QStringLiteral(" %")
                                                                    : QStringLiteral("%");
    return {numbers.khz(facts.cutoffHz), numbers.dbText(facts.steepnessDb),
            QStringLiteral("%1 / %2 bit").arg(facts.effectiveBits).arg(facts.bitsPerSample),
            numbers.percentNumber(facts.holeRatio) + percent};
}

bool spectrumWhyExpanded(std::optional<bool> choice, bool wide) noexcept {
    return choice.value_or(wide);
}

// data_ is a member that QML also sees through a property, so the parent and the explicit C++
// ownership keep the QML engine from deleting it. The loading flag is set by hand to agree with
// the initial phase.
SpectrumPageModel::SpectrumPageModel(QObject* parent) : QObject(parent) {
    data_.setParent(this);
    QQmlEngine::setObjectOwnership(&data_, QQmlEngine::CppOwnership);
    data_.setLoading(true);
}

SpectrumPageModel::~SpectrumPageModel() {
    // Stops the native analysis; the picture goes with data_.
    if (token_)
        token_->cancel();
}

// Services already given through bind() are kept.
void SpectrumPageModel::classBegin() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        services_ = &context->services();
}

// Looks the context up again in case classBegin found none. Without services the page stays
// unbound and run() does nothing.
void SpectrumPageModel::componentComplete() {
    classBegin();
    if (services_)
        bind(*services_);
}

void SpectrumPageModel::bind(ServiceContainer& services) {
    services_ = &services;
    // A second call must not connect the listeners twice or start another first run.
    if (complete_)
        return;
    complete_ = true;
    auto& language = services.get<l10n::LanguageController>();
    language_ = language.localizations().language();
    connect(&language, &l10n::LanguageController::languageChanged, this, [this, &language] {
        language_ = language.localizations().language();
        emit changed();
    });
    services.get<TracksByIdEntry>().holder().listen(this, [this](const TracksByIdEntry::Map&) {
        updateTrack();
    });
    // The listeners report later changes, so the present state is fetched here. The stored check
    // is read before the run so that its facts can be shown while the analysis works.
    updateTrack();
    watchCheck();
    if (!trackId_.isEmpty())
        run();
}

void SpectrumPageModel::setTrackId(const QString& id) {
    if (trackId_ == id)
        return;
    trackId_ = id;
    emit trackIdChanged();
    // Before binding the id is only remembered; bind() then starts the first run with it.
    if (!complete_)
        return;
    // Must come before watchCheck(), which leaves the facts alone while latest_ is set; the former
    // track's facts would otherwise stay on show.
    latest_.reset();
    updateTrack();
    watchCheck();
    run();
}

void SpectrumPageModel::setWindowWidth(double width) {
    if (windowWidth_ == width)
        return;
    // Width decides whether the text is open only until the user chooses, so the state is compared
    // before and after, and whyChanged goes out only when it flips.
    const bool expanded = whyExpanded();
    windowWidth_ = width;
    emit layoutChanged();
    if (whyExpanded() != expanded)
        emit whyChanged();
}

bool SpectrumPageModel::wide() const noexcept {
    return ui::screenSizeFor(windowWidth_) == ui::ScreenSize::desktop;
}

QString SpectrumPageModel::phaseName() const {
    switch (phase_) {
    case SpectrumPhase::loading:
        return QStringLiteral("loading");
    case SpectrumPhase::done:
        return QStringLiteral("done");
    case SpectrumPhase::failed:
        return QStringLiteral("failed");
    case SpectrumPhase::unavailable:
        return QStringLiteral("unavailable");
    }
    return {};
}

ui::AudioFormatValue SpectrumPageModel::format() const {
    return track_ ? ui::AudioFormatValue(track_->format) : ui::AudioFormatValue();
}

// Shown again only when the track itself changes.
void SpectrumPageModel::updateTrack() {
    const TracksByIdEntry::Map& tracks = services_->get<TracksByIdEntry>().value();
    const auto found = tracks.constFind(trackId_);
    std::optional<Track> next;
    if (found != tracks.cend())
        next = *found;
    // The listener hears of changes to the whole track map, so an unchanged track ends here. Two
    // empty optionals are equal as well: a track that is still unknown emits nothing.
    if (next == track_)
        return;
    track_ = std::move(next);
    artwork_ = track_ ? ui::trackArtwork(*track_, services_->get<AlbumsByIdEntry>().value(),
                                         services_->get<ArtistsByIdEntry>().value())
                      : ArtworkRef{};
    emit trackChanged();
}

void SpectrumPageModel::watchCheck() {
    // Replacing the object destroys the context the former listener was registered with; check_
    // holds the entry now listened to.
    watching_ = std::make_unique<QObject>();
    check_ = services_->get<TrackQualityFamily>().read(trackId_);
    const auto show = [this](const std::optional<StoredQualityCheck>& check) {
        storedFacts_ = check.has_value();
        // A fresh analysis of this page comes before what is stored.
        if (!latest_)
            data_.setFacts(check ? QualityFacts::fromStored(*check) : QualityFacts{});
        emit changed();
    };
    check_->holder().listen(watching_.get(), show);
    // Shows the present value at once, through the same path as later changes.
    show(check_->value());
}

// Emits changed without comparing phases, and analysed() counts on that to announce new facts and
// tile values together with the phase.
void SpectrumPageModel::setPhase(SpectrumPhase phase) {
    phase_ = phase;
    data_.setLoading(phase == SpectrumPhase::loading);
    emit changed();
}

void SpectrumPageModel::run() {
    if (!services_ || trackId_.isEmpty())
        return;
    // Each run gets a token of its own and a cancelled one is never reused, so a late result can
    // be matched to its run.
    if (token_)
        token_->cancel();
    token_ = std::make_shared<audio::CancelToken>();
    auto& queue = services_->get<audio::QualityCheckQueue>();
    setPhase(SpectrumPhase::loading);

    // The callback can outlive the page, so it holds a guarded pointer, which turns null when the
    // model is destroyed.
    const QPointer<SpectrumPageModel> self(this);
    const std::shared_ptr<audio::CancelToken> token = token_;
    audio::AnalyzeOptions options;
    options.withSpectrogram = true;
    queue.analyzeOne(
        trackId_, token,
        [self, token](audio::LosslessAnalysisResult result) {
            if (self && !token->isCancelled())
                self->analysed(token, std::move(result));
        },
        std::move(options));
}

// Failed and unavailable runs change only the phase; the earlier facts and picture stay.
void SpectrumPageModel::analysed(const std::shared_ptr<audio::CancelToken>& token,
                                 audio::LosslessAnalysisResult result) {
    if (std::holds_alternative<audio::LosslessAnalysisFailed>(result)) {
        setPhase(SpectrumPhase::failed);
        return;
    }
    if (std::holds_alternative<audio::LosslessAnalysisUnavailable>(result)) {
        setPhase(SpectrumPhase::unavailable);
        return;
    }
    auto* success = std::get_if<audio::LosslessAnalysisSuccess>(&result);
    if (!success)
        return;  // cancelled: nothing changes
    LosslessAnalysis analysis = std::move(success->analysis);
    const auto apply = [this](LosslessAnalysis analysis, QImage picture) {
        // Set first, so that a stored check arriving from now on no longer overwrites the facts.
        // The phase turns to done last, when facts and picture are both in place.
        latest_ = analysis;
        data_.setAnalysis(analysis);
        // The picture before goes as this one replaces it.
        data_.setPicture(std::move(picture));
        setPhase(SpectrumPhase::done);
    };
    // With nothing to draw, the null image clears the former picture at once.
    if (!analysis.spectrogram) {
        apply(std::move(analysis), QImage());
        return;
    }
    auto& builder = services_->get<SpectrogramImageBuilder>();
    auto* watcher = new QFutureWatcher<QImage>(this);
    // Taken out before the lambda below moves analysis away, since build() still needs it
    // afterwards.
    const auto spectrogram = analysis.spectrogram;
    // Connected before setFuture(), so that a future which finishes at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, token, apply, analysis = std::move(analysis)]() mutable {
                // The watcher is sending this very signal, so it is deleted later; its result can
                // still be read below.
                watcher->deleteLater();
                // A newer run or the page's close drops the picture made for this one.
                if (token->isCancelled() || token != token_)
                    return;
                apply(std::move(analysis), watcher->result());
            });
    watcher->setFuture(builder.build(spectrogram));
}

QStringList SpectrumPageModel::tileValues() const {
    return spectrumTileValues(data_.facts(), language_);
}

// The first toggle turns the width's default into a fixed choice: text open by default on a
// desktop window closes and stays closed through later resizes.
void SpectrumPageModel::toggleWhy() {
    whyChoice_ = !whyExpanded();
    emit whyChanged();
}

}  // namespace lumora::quality
