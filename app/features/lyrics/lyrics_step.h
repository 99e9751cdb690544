#pragma once

// One step button of the lyrics options (QML: LyricsStep behind StepButton): its label,
// tooltip and element key, whether it may act, and, for buttons that repeat, the hold:
// after the platform's long-press delay the step runs at once and then every 90 ms
// until the press ends, the button is disabled or it goes.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::lyrics {

inline constexpr std::chrono::milliseconds kLyricsStepRepeatInterval{90};

class LyricsStep : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(QString key READ key CONSTANT FINAL)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged FINAL)
    Q_PROPERTY(bool repeats READ repeats CONSTANT FINAL)
    // 17 px for a one-character label, 13 px otherwise; never scaled with the text.
    Q_PROPERTY(int labelPixelSize READ labelPixelSize CONSTANT FINAL)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged FINAL)

public:
    struct Options {
        QString label;
        bool repeats = false;
        std::function<void()> action;
        // The long-press delay; read when a press starts.
        std::function<std::chrono::milliseconds()> holdDelay;
    };

    LyricsStep(Options options, player::Clock& clock, QObject* parent = nullptr);
    ~LyricsStep() override;

    QString label() const { return options_.label; }
    // "lyrics-step-" and the label as drawn.
    QString key() const;
    QString tooltip() const { return tooltip_; }
    void setTooltip(const QString& tooltip);
    bool enabled() const noexcept { return enabled_; }
    // Disabling stops a running repeat.
    void setEnabled(bool enabled);
    bool repeats() const noexcept { return options_.repeats; }
    int labelPixelSize() const noexcept { return options_.label.size() == 1 ? 17 : 13; }
    // A long press of a repeating button is under way.
    bool holding() const noexcept { return holding_; }

    // The pointer went down on the button.
    Q_INVOKABLE void press();
    // The pointer came up over the button: a press shorter than a long press is a tap.
    Q_INVOKABLE void release();
    // The press ended elsewhere or was taken away: nothing more runs.
    Q_INVOKABLE void cancel();
    // Keyboard or assistive activation: one step.
    Q_INVOKABLE void activate();

signals:
    void textsChanged();
    void enabledChanged();
    void holdingChanged();

private:
    void run();
    void longPress();
    void stop();

    Options options_;
    player::Clock& clock_;
    std::unique_ptr<player::Timer> timer_;
    QString tooltip_;
    bool enabled_ = true;
    bool pressed_ = false;
    bool holding_ = false;
};

}  // namespace lumora::lyrics
