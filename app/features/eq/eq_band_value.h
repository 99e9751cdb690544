#pragma once

#include <QObject>
#include <QString>

namespace lumora::eq {

class EqPageModel;

// One band of the equaliser page (QML: EqBandValue): its own gain with its own signal,
// so moving one band redraws one control, and the control's gestures as the page
// takes them. Each gesture reports snapped gains and ends with a release.
class EqBandValue final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT FINAL)
    Q_PROPERTY(double gain READ gain NOTIFY gainChanged FINAL)
    Q_PROPERTY(QString valueText READ valueText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    // For assistive technology: "1k Hz", "+6 dB", and the values one step up and down.
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT FINAL)
    Q_PROPERTY(QString accessibleValue READ accessibleValue NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString increasedValue READ increasedValue NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString decreasedValue READ decreasedValue NOTIFY textsChanged FINAL)

public:
    EqBandValue(EqPageModel& page, int index);

    int index() const noexcept { return index_; }
    double gain() const noexcept { return gain_; }
    QString valueText() const;
    QString label() const;
    QString accessibleName() const;
    QString accessibleValue() const;
    QString increasedValue() const;
    QString decreasedValue() const;

    // Takes the gain the page shows; false when it was already shown.
    bool follow(double gain);
    void retranslate() { emit textsChanged(); }

    // A drag's start and moves, at a position in the touch area.
    Q_INVOKABLE void dragTo(double y);
    // A drag's end or cancel.
    Q_INVOKABLE void release();
    Q_INVOKABLE void tapAt(double y);
    // Back to 0 dB.
    Q_INVOKABLE void doubleTap();
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();

signals:
    void gainChanged();
    void textsChanged();

private:
    QString dbText(double gain) const;

    EqPageModel& page_;
    int index_;
    double gain_ = 0.0;
};

}  // namespace lumora::eq
