#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lumora::ui {

// The seek bar's state (QML: SeekBarModel inside SeekBar). Times are milliseconds,
// whole ones (a fraction is cut off).
//
// While a drag runs, the thumb and the time on the left follow the drag; on release the
// bar asks for a seek and keeps showing the released place until the player reports a
// new position, so the thumb does not jump back to the old one meanwhile.
class SeekBarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double position READ positionValue WRITE setPositionValue NOTIFY changed FINAL)
    Q_PROPERTY(double duration READ durationValue WRITE setDurationValue NOTIFY changed FINAL)
    // Whether anyone takes the seeks; without, the bar only shows the times.
    Q_PROPERTY(bool seekable READ seekable WRITE setSeekable NOTIFY changed FINAL)

    Q_PROPERTY(bool enabled READ enabled NOTIFY changed FINAL)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed FINAL)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed FINAL)
    Q_PROPERTY(QString positionText READ positionText NOTIFY changed FINAL)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed FINAL)
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed FINAL)
    Q_PROPERTY(QString semanticValue READ semanticValue NOTIFY changed FINAL)
    // One step of the keys and of assistive technology as a fraction of the track.
    Q_PROPERTY(double stepFraction READ stepFraction NOTIFY changed FINAL)

public:
    static constexpr qint64 kStepMs = 5000;

    using QObject::QObject;

    qint64 position() const noexcept { return position_; }
    void setPosition(qint64 position);
    qint64 duration() const noexcept { return duration_; }
    void setDuration(qint64 duration);
    // QML's numbers.
    double positionValue() const noexcept { return static_cast<double>(position_); }
    void setPositionValue(double position) { setPosition(wholeMs(position)); }
    double durationValue() const noexcept { return static_cast<double>(duration_); }
    void setDurationValue(double duration) { setDuration(wholeMs(duration)); }
    bool seekable() const noexcept { return seekable_; }
    void setSeekable(bool seekable);

    bool enabled() const noexcept { return seekable_ && duration_ > 0; }
    bool dragging() const noexcept { return dragging_; }
    // The shown fraction: the dragged one while there is one, else the position's.
    double fraction() const noexcept;
    QString positionText() const;
    QString durationText() const;
    // The time under the dragged fraction; empty without one.
    QString previewText() const;
    // "1:23 / 4:00", for assistive technology.
    QString semanticValue() const;
    // kStepMs of the duration, at most the whole track (so the whole without a duration).
    double stepFraction() const noexcept;

    // The position at fraction, rounded to whole milliseconds.
    qint64 positionAt(double fraction) const noexcept;

    // The slider moved to fraction (a drag runs).
    Q_INVOKABLE void drag(double fraction);
    // The slider was let go at fraction: asks for a seek there.
    Q_INVOKABLE void release(double fraction);
    // Assistive technology's steps: 5 seconds forward or back, within the track.
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

signals:
    void changed();
    void seekRequested(double position);

private:
    static qint64 wholeMs(double ms) noexcept;
    qint64 clamped(qint64 position) const noexcept;
    qint64 shownPosition() const noexcept;

    qint64 position_ = 0;
    qint64 duration_ = 0;
    bool seekable_ = false;
    bool dragging_ = false;
    std::optional<double> drag_;
};

}  // namespace lumora::ui
