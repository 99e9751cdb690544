#pragma once

#include "audio/loudness/loudness_queue.h"
#include "domain/async.h"
#include "domain/loudness.h"
#include "features/settings/replay_gain_measure.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::settings_views {

// The library measurement block of the ReplayGain page (QML: ReplayGainMeasureModel):
// the breakdown while the loudness queue is idle, its progress while a run is under way,
// and the one button that starts, pauses or resumes it. The queue outlives the page, so a
// run goes on when the page closes and shows again when it opens.
class ReplayGainMeasureModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString face READ face NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString failedLine READ failedLine NOTIFY changed FINAL)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
    Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)

public:
    explicit ReplayGainMeasureModel(QObject* parent = nullptr);
    ~ReplayGainMeasureModel() override;

    void bind(ServiceContainer& services);

    // "empty", "idle", "running" or "paused".
    QString face() const;
    QString text() const { return view_.text; }
    QString currentTitle() const { return view_.currentTitle; }
    QString failedLine() const { return view_.failedLine; }
    QString buttonText() const { return view_.buttonText; }
    double progress() const noexcept { return view_.progress; }
    QString hint() const { return view_.hint; }
    const ReplayGainMeasureView& view() const noexcept { return view_; }

    // The button: starts a run when idle, pauses a running one, resumes a paused one.
    Q_INVOKABLE void press();
    Q_INVOKABLE bool buttonBeside(double windowWidth, double textScale) const noexcept {
        return replayGainButtonBeside(windowWidth, textScale);
    }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void recompute();

    ServiceContainer* services_ = nullptr;
    // The container may let the queue go (a test starting afresh); the block then reads idle.
    QPointer<audio::LoudnessQueue> queue_;
    std::optional<LoudnessBreakdown> breakdown_;
    Subscription breakdownWatch_;
    ReplayGainMeasureView view_;
};

}  // namespace lumora::settings_views
