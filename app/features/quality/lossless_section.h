#pragma once

#include "audio/analysis/cancel_token.h"
#include "audio/analysis/lossless_analyzer.h"
#include "features/quality/quality_providers.h"
#include "features/quality/spectrum_data.h"

#include <QJSValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <memory>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::quality {

// What the track sheet's lossless check shows, first that applies.
enum class LosslessSectionView {
    none,         // lossy, DSD or out of scope: no section at all
    unsupported,  // analysable one day: a note
    running,
    result,  // the stored check
    unavailable,
    failed,
    unchecked
};

enum class LosslessRun { idle, running, failed, unavailable };

// The view of the section for a track's support, the run and whether a check is stored.
LosslessSectionView losslessSectionView(QualitySupport support, LosslessRun run,
                                        bool hasStoredCheck) noexcept;

// The percentage in the running ring: the progress clamped to 0..1, rounded.
int losslessProgressPercent(double progress) noexcept;

// The lossless check of one track in its information sheet (QML: LosslessSectionModel):
// its stored verdict, kept current; one analysis at a time through the quality-check
// queue, without a spectrogram, whose token is cancelled when the model goes; and the
// way to the track's spectrum page.
class LosslessSectionModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    // A function run after the sheet closes and before the spectrum page opens; may be
    // null.
    Q_PROPERTY(QJSValue navigate READ navigate WRITE setNavigate NOTIFY navigateChanged FINAL)
    // "none", "unsupported", "running", "result", "unavailable", "failed", "unchecked".
    Q_PROPERTY(QString view READ viewName NOTIFY changed FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
    // The ring spins without a value until the first progress above 0.
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY changed FINAL)
    Q_PROPERTY(int percent READ percent NOTIFY changed FINAL)
    // The stored check's facts, for the verdict views and the average spectrum.
    Q_PROPERTY(lumora::quality::SpectrumData* data READ data CONSTANT FINAL)

public:
    explicit LosslessSectionModel(QObject* parent = nullptr);
    ~LosslessSectionModel() override;

    void bind(ServiceContainer& services);

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& id);
    QJSValue navigate() const { return navigate_; }
    void setNavigate(const QJSValue& navigate);

    LosslessSectionView view() const noexcept;
    QString viewName() const;
    double progress() const noexcept { return progress_; }
    bool indeterminate() const noexcept { return progress_ <= 0; }
    int percent() const noexcept { return losslessProgressPercent(progress_); }
    SpectrumData* data() noexcept { return &data_; }
    // The token of the latest analysis; null before the first.
    const std::shared_ptr<audio::CancelToken>& token() const noexcept { return token_; }

    // Starts an analysis (the unchecked view's button).
    Q_INVOKABLE void analyse();
    // Closes the sheet, runs navigate, then pushes the track's spectrum page.
    Q_INVOKABLE void openSpectrum();

    void classBegin() override;
    // QML: binds to the engine's container, at whichever of the two calls finds it.
    void componentComplete() override { classBegin(); }

signals:
    void trackIdChanged();
    void navigateChanged();
    void changed();
    // To the sheet that holds the section.
    void closeRequested();

private:
    void watch();
    void finished(const audio::LosslessAnalysisResult& result);

    ServiceContainer* services_ = nullptr;
    QString trackId_;
    QJSValue navigate_;
    QualitySupport support_ = QualitySupport::outOfScope;
    LosslessRun run_ = LosslessRun::idle;
    double progress_ = 0;
    std::shared_ptr<audio::CancelToken> token_;
    std::shared_ptr<TrackQualityEntry> check_;
    std::unique_ptr<QObject> watching_;
    SpectrumData data_;
};

}  // namespace lumora::quality
