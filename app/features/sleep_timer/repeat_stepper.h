#pragma once

#include <QObject>
#include <QQmlParserStatus>

#include <memory>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::sleep_timer {

// The press-and-hold of a step button (QML: RepeatStepper): a press steps at once, a
// hold steps again after 450 ms and then every 90 ms until released. Each step is a
// signal, so it runs the button's action as the button stands at that moment. Created
// by QML, it takes its clock from its engine's container.
class RepeatStepper : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged FINAL)

public:
    explicit RepeatStepper(QObject* parent = nullptr);
    ~RepeatStepper() override;

    void bind(player::Clock& clock);

    bool holding() const noexcept { return holding_; }

    Q_INVOKABLE void press();
    // Release, cancel and going away all end a hold.
    Q_INVOKABLE void release();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void step();
    void holdingChanged();

private:
    void setHolding(bool holding);

    std::unique_ptr<player::Timer> delay_;
    std::unique_ptr<player::Timer> repeat_;
    bool holding_ = false;
};

}  // namespace lumora::sleep_timer
