#pragma once

#include <QObject>

#include <optional>

namespace lumora::ui {

// The fraction under x on a slider of width: x / width within 0..1 (0 for no width),
// mirrored in right-to-left text.
double sliderFractionAt(double x, double width, bool rightToLeft) noexcept;

// The left edge of the 56 px preview bubble centred over fraction, kept within the
// slider (at 0 when the slider is narrower than the bubble).
double previewBubbleX(double fraction, double width, bool rightToLeft) noexcept;

// Where the active part of the track lies and where the thumb's centre is.
struct SliderSpan {
    double start = 0;
    double end = 0;
    double thumbCenter = 0;

    friend bool operator==(const SliderSpan&, const SliderSpan&) = default;
};
SliderSpan sliderSpan(double fraction, double width, bool rightToLeft) noexcept;

// The state of a thin slider (QML: ThinSliderModel inside ThinSlider): the value it
// shows, the fraction being dragged, and the shape to draw. Pointer input comes in as
// x positions; moved() reports each new drag fraction, released() the last one when
// the gesture ends. A slider that is not interactive ignores input and shows no thumb.
class ThinSliderModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed FINAL)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY changed FINAL)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed FINAL)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY changed FINAL)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY changed FINAL)

    Q_PROPERTY(double shownFraction READ shownFraction NOTIFY changed FINAL)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed FINAL)
    Q_PROPERTY(double dragFraction READ dragFraction NOTIFY changed FINAL)
    Q_PROPERTY(bool thumbShown READ thumbShown NOTIFY changed FINAL)
    Q_PROPERTY(double activeStart READ activeStart NOTIFY changed FINAL)
    Q_PROPERTY(double activeEnd READ activeEnd NOTIFY changed FINAL)
    Q_PROPERTY(double thumbCenter READ thumbCenter NOTIFY changed FINAL)
    Q_PROPERTY(double bubbleX READ bubbleX NOTIFY changed FINAL)

public:
    using QObject::QObject;

    double value() const noexcept { return value_; }
    void setValue(double value);
    bool interactive() const noexcept { return interactive_; }
    void setInteractive(bool interactive);
    double width() const noexcept { return width_; }
    void setWidth(double width);
    bool rightToLeft() const noexcept { return rightToLeft_; }
    void setRightToLeft(bool rightToLeft);
    bool hovered() const noexcept { return hovered_; }
    void setHovered(bool hovered);

    // The dragged fraction while a gesture runs, else the value, within 0..1.
    double shownFraction() const noexcept;
    bool dragging() const noexcept { return drag_.has_value(); }
    // The dragged fraction; the shown one when nothing is dragged.
    double dragFraction() const noexcept { return drag_.value_or(shownFraction()); }
    bool thumbShown() const noexcept { return interactive_ && (hovered_ || drag_.has_value()); }
    double activeStart() const noexcept { return span().start; }
    double activeEnd() const noexcept { return span().end; }
    double thumbCenter() const noexcept { return span().thumbCenter; }
    double bubbleX() const noexcept { return previewBubbleX(dragFraction(), width_, rightToLeft_); }

    // A press or a move at x: the fraction there becomes the dragged one.
    Q_INVOKABLE void update(double x);
    // The gesture ended (released or cancelled).
    Q_INVOKABLE void end();

signals:
    void changed();
    void moved(double fraction);
    void released(double fraction);

private:
    SliderSpan span() const noexcept { return sliderSpan(shownFraction(), width_, rightToLeft_); }

    double value_ = 0;
    bool interactive_ = false;
    double width_ = 0;
    bool rightToLeft_ = false;
    bool hovered_ = false;
    std::optional<double> drag_;
};

}  // namespace lumora::ui
