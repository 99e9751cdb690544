#pragma once

#include "audio/sleep/sleep_timer_controller.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora {
class ServiceContainer;
}

namespace lumora::sleep_timer {

// What the sleep-timer chip shows (QML: SleepTimerChipModel): nothing while the timer
// is off, else a live countdown to endsAt or a fixed label. It follows only the timer's
// mode and end. Created by QML, it takes the timer from its engine's container.
class SleepTimerChipModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed FINAL)
    Q_PROPERTY(QDateTime endsAt READ endsAt NOTIFY changed FINAL)
    // "End of track" or "Fading out…"; empty while the countdown shows.
    Q_PROPERTY(QString label READ label NOTIFY changed FINAL)

public:
    explicit SleepTimerChipModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);

    bool shown() const noexcept { return mode_ != audio::SleepTimerMode::off; }
    bool showsCountdown() const noexcept;
    QDateTime endsAt() const { return endsAt_.value_or(QDateTime()); }
    QString label() const;

    // The chip's fill over primary, and its icon and label colour (lighter in the dark).
    Q_INVOKABLE QColor fillColor(const QColor& primary) const;
    Q_INVOKABLE QColor contentColor(const QColor& primary, bool dark) const;

    // Opens the sleep timer's sheet.
    Q_INVOKABLE void open();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void follow(const audio::SleepTimerState& state);

    ServiceContainer* services_ = nullptr;
    audio::SleepTimerMode mode_ = audio::SleepTimerMode::off;
    std::optional<QDateTime> endsAt_;
};

}  // namespace lumora::sleep_timer
