#pragma once

#include "audio/sleep/sleep_timer_controller.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::sleep_timer {

// The live countdown to an end time (QML: SleepTimerTicker): once a second it reads the
// sleep timer's clock and renews its text, and only its text, so a countdown on screen
// wakes nothing else. Created by QML, it takes the clocks from its engine's container.
class SleepTimerTicker : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QDateTime endsAt READ endsAt WRITE setEndsAt NOTIFY endsAtChanged FINAL)
    // formatCountdown of what is left: "04:59", never negative.
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    // Off: no refresh (a countdown not on screen).
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged FINAL)

public:
    explicit SleepTimerTicker(QObject* parent = nullptr);
    ~SleepTimerTicker() override;

    // Starts the once-a-second refresh.
    void bind(player::Clock& clock, audio::WallClock now);

    QDateTime endsAt() const { return endsAt_; }
    void setEndsAt(const QDateTime& endsAt);
    QString text() const { return text_; }
    bool running() const noexcept { return running_; }
    void setRunning(bool running);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void endsAtChanged();
    void textChanged();
    void runningChanged();

private:
    void refresh();
    void schedule();

    std::unique_ptr<player::Timer> timer_;
    audio::WallClock now_;
    QDateTime endsAt_;
    QString text_;
    bool running_ = true;
};

}  // namespace lumora::sleep_timer
