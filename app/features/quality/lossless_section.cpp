/*
 * Decides what the lossless section shows for one track and runs that track's analysis. Binding to
 * the container or changing the track leads to watch(), which derives the support from the codec
 * and follows the stored check into data_. analyse() hands the track to the queue, whose answers
 * change only the run state and the progress; the verdict itself comes in through the stored
 * check's listener. The view is never stored but computed from support, run and check on each
 * read, so a change to one of them has to be followed by changed().
 */
#include "features/quality/lossless_section.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"

#include <QPointer>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace lumora::quality {

// Support decides first, so a run or a stored check counts only for an analysable track. Running
// comes before the stored check, so a repeated analysis shows its ring instead of the old verdict.
// The stored check comes before the failures: analysable, failed and a check in store still gives
// result.
LosslessSectionView losslessSectionView(QualitySupport support, LosslessRun run,
                                        bool hasStoredCheck) noexcept {
    switch (support) {
    case QualitySupport::lossy:
    case QualitySupport::outOfScope:
        return LosslessSectionView::none;
    case QualitySupport::unsupported:
        return LosslessSectionView::unsupported;
    case QualitySupport::analysable:
        break;
    }
    if (run == LosslessRun::running)
        return LosslessSectionView::running;
    if (hasStoredCheck)
        return LosslessSectionView::result;
    if (run == LosslessRun::unavailable)
        return LosslessSectionView::unavailable;
    if (run == LosslessRun::failed)
        return LosslessSectionView::failed;
    return LosslessSectionView::unchecked;
}

int losslessProgressPercent(double progress) noexcept {
    // NaN is caught first because std::clamp would hand it on and converting it to int is
    // undefined. For example, 0.426 gives 42.6 and so 43, while 1.7 gives 100.
    const double clamped = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    return static_cast<int>(std::round(clamped * 100));
}

LosslessSectionModel::LosslessSectionModel(QObject* parent) : QObject(parent) {
    data_.setParent(this);
    // data_ is a member, so the QML engine must never delete it when collecting garbage.
    QQmlEngine::setObjectOwnership(&data_, QQmlEngine::CppOwnership);
}

LosslessSectionModel::~LosslessSectionModel() {
    // A running analysis then ends as cancelled, and its answers change nothing.
    if (token_)
        token_->cancel();
}

void LosslessSectionModel::classBegin() {
    // QML comes through here twice, as componentComplete() calls this too. Once bound, the second
    // call must not reach bind(), which would register another listener on the tracks.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void LosslessSectionModel::bind(ServiceContainer& services) {
    services_ = &services;
    services.get<TracksByIdEntry>().holder().listen(this, [this](const TracksByIdEntry::Map&) {
        const QualitySupport before = support_;
        watch();
        // The listener runs for changes to the whole track map. Bindings are woken only when this
        // track's support moved, for instance when the track appears or leaves the library.
        if (support_ != before)
            emit changed();
    });
    watch();
    emit changed();
}

void LosslessSectionModel::setTrackId(const QString& id) {
    if (trackId_ == id)
        return;
    trackId_ = id;
    // Both must go before watch() runs: it keeps a check that is already there, which would leave
    // the section following the former track.
    check_.reset();
    watching_.reset();
    emit trackIdChanged();
    if (services_) {
        watch();
        emit changed();
    }
}

void LosslessSectionModel::setNavigate(const QJSValue& navigate) {
    navigate_ = navigate;
    emit navigateChanged();
}

// Follows the track's format, and its stored check while the format can be analysed.
void LosslessSectionModel::watch() {
    const TracksByIdEntry::Map& tracks = services_->get<TracksByIdEntry>().value();
    const auto track = tracks.constFind(trackId_);
    support_ = track == tracks.cend() ? QualitySupport::outOfScope
                                      : supportOf(track->format.codec);
    if (support_ != QualitySupport::analysable) {
        check_.reset();
        watching_.reset();
        return;
    }
    // Library updates come through here again and again. A check still in place belongs to the
    // current track, because setTrackId() clears it, so it stays and gets no second listener.
    if (check_)
        return;
    check_ = services_->get<TrackQualityFamily>().read(trackId_);
    // The listener hangs on an object of its own rather than on the model, so it can be dropped
    // together with the check while the model lives on.
    watching_ = std::make_unique<QObject>();
    const auto show = [this](const std::optional<StoredQualityCheck>& check) {
        data_.setFacts(check ? QualityFacts::fromStored(*check) : QualityFacts{});
        emit changed();
    };
    check_->holder().listen(watching_.get(), show);
    // A check that is already known is shown at once, without waiting for the listener to report a
    // change.
    if (check_->value())
        show(check_->value());
}

LosslessSectionView LosslessSectionModel::view() const noexcept {
    const bool stored = check_ && check_->value().has_value();
    return losslessSectionView(support_, run_, stored);
}

QString LosslessSectionModel::viewName() const {
    switch (view()) {
    case LosslessSectionView::none:
        return QStringLiteral("none");
    case LosslessSectionView::unsupported:
        return QStringLiteral("unsupported");
    case LosslessSectionView::running:
        return QStringLiteral("running");
    case LosslessSectionView::result:
        return QStringLiteral("result");
    case LosslessSectionView::unavailable:
        return QStringLiteral("unavailable");
    case LosslessSectionView::failed:
        return QStringLiteral("failed");
    case LosslessSectionView::unchecked:
        return QStringLiteral("unchecked");
    }
    return {};
}

void LosslessSectionModel::analyse() {
    if (!services_ || support_ != QualitySupport::analysable || run_ == LosslessRun::running)
        return;
    // A token the last run left behind is replaced, not cancelled: that run has ended.
    token_ = std::make_shared<audio::CancelToken>();
    // The running state is set before the request goes to the queue. Set afterwards, it would
    // overwrite the outcome of an answer given during the call.
    run_ = LosslessRun::running;
    progress_ = 0;
    emit changed();

    const QPointer<LosslessSectionModel> self(this);
    const std::shared_ptr<audio::CancelToken> token = token_;
    // An answer counts only while the model lives, its run is not cancelled and its token is still
    // the latest one. The pointer is tested first, since token_ may not be read from a destroyed
    // model. Late progress from an earlier run fails the last test and cannot move the new ring.
    const auto current = [self, token] {
        return self && !token->isCancelled() && self->token_ == token;
    };
    audio::AnalyzeOptions options;
    options.withSpectrogram = false;
    options.onProgress = [self, current](double fraction) {
        if (!current())
            return;
        self->progress_ = fraction;
        emit self->changed();
    };
    services_->get<audio::QualityCheckQueue>().analyzeOne(
        trackId_, token,
        [self, current](audio::LosslessAnalysisResult result) {
            if (current())
                self->finished(result);
        },
        std::move(options));
}

// Ends the run. After a success the view reads unchecked until the stored check is there, then
// result.
void LosslessSectionModel::finished(const audio::LosslessAnalysisResult& result) {
    if (std::holds_alternative<audio::LosslessAnalysisFailed>(result))
        run_ = LosslessRun::failed;
    else if (std::holds_alternative<audio::LosslessAnalysisUnavailable>(result))
        run_ = LosslessRun::unavailable;
    else
        run_ = LosslessRun::idle;  // a success arrives as the stored check
    emit changed();
}

void LosslessSectionModel::openSpectrum() {
    // Leaves before closeRequested, so the sheet stays open when there is no typed navigation to
    // build the location.
    if (!services_ || !services_->isDeclared<shell::TypedNavigation>())
        return;
    const QString location = services_->get<shell::TypedNavigation>().spectrumLocation(trackId_);
    shell::AppRouter& router = services_->get<shell::AppRouter>();
    // The sheet may go with its close: keep what the rest needs.
    QJSValue navigate = navigate_;
    // No member may be used from here on, as a handler may destroy the model. The location, the
    // router reference and the function are all locals by now.
    emit closeRequested();
    if (navigate.isCallable())
        navigate.call();
    router.push(location);
}

}  // namespace lumora::quality
