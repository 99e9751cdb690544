#pragma once

#include "ui/context/frame_clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <chrono>

namespace lumora {
class AppLifecycle;
}

namespace lumora::ui {

// How far an over-long line has scrolled after elapsed of hovering: still for 700 ms,
// then to the end at 40 px/s, still for 700 ms at the end, back to the start at once,
// still for 700 ms, and again.
double marqueeOffset(std::chrono::milliseconds elapsed, double extent) noexcept;

// The scroll duration to the end for an extent: extent / 40 seconds in whole ms.
std::chrono::milliseconds marqueeScrollDuration(double extent) noexcept;

// Whether a line of textWidth does not fit into availableWidth (half a pixel is let go).
bool marqueeOverflows(double textWidth, double availableWidth) noexcept;

// The scrolling of one line of MarqueeText: it scrolls while the mouse rests on it, the
// desktop allows animations, the line does not fit and the window can be seen;
// otherwise the view shows the line cut with an ellipsis. The offset moves on the
// shared frame clock, which it listens to only while scrolling. Created by QML, it
// takes the clock and the lifecycle from its engine's container; tests bind their own.
class MarqueeScroller : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged FINAL)
    Q_PROPERTY(
        bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY inputsChanged FINAL)
    // The line's width laid out on one line, and the width it has.
    Q_PROPERTY(double textWidth READ textWidth WRITE setTextWidth NOTIFY inputsChanged FINAL)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                   inputsChanged FINAL)

    // Whether the line is too wide for its place, hovered or not.
    Q_PROPERTY(bool overflows READ overflows NOTIFY inputsChanged FINAL)
    Q_PROPERTY(bool scrolling READ scrolling NOTIFY scrollingChanged FINAL)
    // How far the line is moved toward its start, 0 .. textWidth − availableWidth.
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged FINAL)

public:
    static constexpr std::chrono::milliseconds kPause{700};
    static constexpr double kSpeed = 40.0;  // logical pixels per second

    explicit MarqueeScroller(QObject* parent = nullptr);

    // Without a lifecycle the window counts as always seen.
    void bind(FrameClock& frames, AppLifecycle* lifecycle = nullptr);

    bool hovered() const noexcept { return hovered_; }
    void setHovered(bool hovered);
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reducedMotion);
    double textWidth() const noexcept { return textWidth_; }
    void setTextWidth(double width);
    double availableWidth() const noexcept { return availableWidth_; }
    void setAvailableWidth(double width);

    bool overflows() const noexcept;
    bool scrolling() const noexcept { return scrolling_; }
    double offset() const noexcept { return offset_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void scrollingChanged();
    void offsetChanged();

private:
    void sync();
    void onFrame(std::chrono::microseconds now);
    void setOffset(double offset);

    FrameClock* frames_ = nullptr;
    FrameClock::Subscription frame_;
    QPointer<AppLifecycle> lifecycle_;
    QMetaObject::Connection lifecycleConnection_;
    std::chrono::microseconds start_{0};
    bool hovered_ = false;
    bool reducedMotion_ = false;
    double textWidth_ = 0;
    double availableWidth_ = 0;
    bool scrolling_ = false;
    double offset_ = 0;
};

}  // namespace lumora::ui
