#pragma once

#include "ui/context/frame_clock.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>

#include <chrono>
#include <optional>
#include <vector>

namespace lumora {
class AppLifecycle;
}

namespace lumora::ui {

// The bar heights (fractions of the height) at phase t (0..1 of the 900 ms cycle)
// while the bars move, or the fixed heights while they stand. At most four bars.
std::vector<double> nowPlayingBarHeights(double t, int barCount, bool moving);

// One rounded bar per height, standing on the bottom edge, a tenth of the width apart.
std::vector<QRectF> nowPlayingBarRects(const QSizeF& size, const std::vector<double>& heights);

// The small equaliser bars that mark what plays (inside NowPlayingIndicator). They move
// while `playing` and the desktop allows animations; they take frames from the shared
// frame clock only while they move and can be seen (the item shown, the application
// visible), and carry on from where they stopped.
class NowPlayingBars : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged FINAL)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)
    Q_PROPERTY(int barCount READ barCount WRITE setBarCount NOTIFY barCountChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged FINAL)
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged FINAL)

public:
    static constexpr std::chrono::milliseconds kCycle{900};
    static constexpr int kMaxBars = 4;

    explicit NowPlayingBars(QQuickItem* parent = nullptr);
    ~NowPlayingBars() override;

    // lifecycle may be null (then only the item's own visibility counts).
    void bind(FrameClock& frames, AppLifecycle* lifecycle);

    bool playing() const noexcept { return playing_; }
    void setPlaying(bool playing);
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reducedMotion);
    int barCount() const noexcept { return barCount_; }
    void setBarCount(int count);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    bool moving() const noexcept { return playing_ && !reducedMotion_; }
    bool ticking() const noexcept { return frame_.active(); }
    double phase() const noexcept { return phase_; }
    std::vector<double> heights() const {
        return nowPlayingBarHeights(phase_, barCount_, moving());
    }

    void paint(QPainter* painter) override;

signals:
    void playingChanged();
    void reducedMotionChanged();
    void barCountChanged();
    void colorChanged();
    void movingChanged();
    void tickingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void sync();
    void onFrame(std::chrono::microseconds now);

    FrameClock* frames_ = nullptr;
    QPointer<AppLifecycle> lifecycle_;
    QMetaObject::Connection lifecycleConnection_;
    FrameClock::Subscription frame_;
    std::optional<std::chrono::microseconds> lastFrame_;
    double phase_ = 0;
    bool playing_ = false;
    bool reducedMotion_ = false;
    bool wasMoving_ = false;
    int barCount_ = 3;
    QColor color_{Qt::black};
};

}  // namespace lumora::ui
