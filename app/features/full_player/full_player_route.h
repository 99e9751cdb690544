#pragma once

#include "ui/context/frame_clock.h"

#include <QObject>
#include <QQmlParserStatus>

#include <chrono>

namespace lumora::full_player {

// The full player's way in and out, and the drag that may close it. The page slides up
// from the bottom edge; `value` runs from 0 (below the window) to 1 (fully shown) and is
// moved by the frame clock, or by the finger while the page is dragged down.
// - Opening plays 300 ms ease-out-cubic, a plain close (button, Back) 250 ms
//   ease-in-cubic, both without dimming what lies below.
// - A drag takes the route only once it stands fully open and on top; released past a
//   quarter of the height or flung down, it keeps sliding from where it was let go and
//   leaves in 200 to 250 ms; otherwise it springs back in 220 ms. While dragged, springing
//   or leaving after a drag, the backdrop fades as the page goes, so the shell shows through.
// Created by QML, it takes the frame clock from its engine's container; tests bind their own.
class FullPlayerRoute : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged FINAL)
    Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
    // The value through the mode's curve: the page is drawn (1 - position) × its height down.
    Q_PROPERTY(double position READ position NOTIFY valueChanged FINAL)
    // How much of the backdrop colour's own opacity shows, 0..1.
    Q_PROPERTY(double backdrop READ backdrop NOTIFY valueChanged FINAL)
    // The route is the top one (nothing was opened over it).
    Q_PROPERTY(bool current READ current WRITE setCurrent NOTIFY currentChanged FINAL)
    // Fully open, at rest and not dragged: only then may it hide what lies below.
    Q_PROPERTY(bool standing READ standing NOTIFY standingChanged FINAL)
    // Every transition takes no time.
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)

public:
    enum class Mode { Normal, Dragging, SpringBack, Closing };
    Q_ENUM(Mode)
    enum class Status { Dismissed, Forward, Reverse, Completed };

    static constexpr std::chrono::milliseconds kOpenDuration{300};
    static constexpr std::chrono::milliseconds kCloseDuration{250};
    static constexpr std::chrono::milliseconds kSpringDuration{220};
    static constexpr std::chrono::milliseconds kFastestDragClose{200};
    static constexpr std::chrono::milliseconds kSlowestDragClose{250};
    static constexpr double kCloseFraction = 0.25;
    static constexpr double kFlingVelocity = 700.0;
    static constexpr double kLowestDragValue = 0.001;

    explicit FullPlayerRoute(QObject* parent = nullptr);
    ~FullPlayerRoute() override;

    void bind(ui::FrameClock& frames);

    Mode mode() const noexcept { return mode_; }
    Status status() const noexcept { return status_; }
    double value() const noexcept { return value_; }
    double position() const noexcept;
    double backdrop() const noexcept;
    bool current() const noexcept { return current_; }
    void setCurrent(bool current);
    bool standing() const noexcept;
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reduced);
    double closeFrom() const noexcept { return closeFrom_; }
    // How long a reverse over the whole 0..1 range takes.
    std::chrono::microseconds reverseDuration() const noexcept { return reverseDuration_; }
    // What is left of the running animation.
    std::chrono::microseconds remaining() const;

    // Slides the page in from below.
    Q_INVOKABLE void open();
    // Slides the page out (also after a drag decided to close); nothing once on its way out.
    Q_INVOKABLE void close();

    // True when the route took the drag over: it stands fully open and on top.
    Q_INVOKABLE bool beginDrag();
    // Moves the page down by fraction of its height (negative: up), while dragged.
    Q_INVOKABLE void dragBy(double fraction);
    // Lets the dragged page go at velocityY (px/s, positive down): it closes or springs back.
    Q_INVOKABLE void endDrag(double velocityY, double height);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void modeChanged();
    void valueChanged();
    void currentChanged();
    void standingChanged();
    void reducedMotionChanged();
    // A drag closed the page: its screen should go (the slide out has begun).
    void popRequested();
    // The page reached its open place.
    void shown();
    // The page has slid out completely.
    void dismissed();

private:
    enum class Curve { Linear, EaseOut };
    struct Animation {
        double from = 0;
        double to = 0;
        std::chrono::microseconds start{0};
        std::chrono::microseconds duration{0};
        Curve curve = Curve::Linear;
    };

    void animate(double to, std::chrono::microseconds duration, Curve curve, Status status);
    void stop();
    void onFrame(std::chrono::microseconds now);
    void finishAt(double to);
    void setMode(Mode mode);
    void setValue(double value);
    void setStatus(Status status);
    std::chrono::microseconds now() const;

    ui::FrameClock* frames_ = nullptr;
    ui::FrameClock::Subscription frame_;
    Mode mode_ = Mode::Normal;
    Status status_ = Status::Dismissed;
    bool started_ = false;
    bool current_ = true;
    bool reducedMotion_ = false;
    double value_ = 0;
    double closeFrom_ = 1.0;
    std::chrono::microseconds reverseDuration_{kCloseDuration};
    Animation animation_;
    bool animating_ = false;
    bool wasStanding_ = false;
};

// The page's side of the drag: the route takes it when it can; otherwise the page only
// measures how far it went and closes itself after a long or fast enough pull.
struct PageDrag {
    static constexpr double kCloseDistance = 120.0;

    bool routeDrag = false;
    double distance = 0;

    void start(FullPlayerRoute& route);
    void update(FullPlayerRoute& route, double dy, double height);
    // True when the page should close itself (the route did not take the drag).
    bool end(FullPlayerRoute& route, double velocityY, double height);
};

}  // namespace lumora::full_player
