/*
 * Holds the gain shown for one equaliser band and turns gestures on its control into snapped gains
 * for the page. Gestures never write the gain here: they call the page's changeBand(), and the
 * shown value changes only when follow() is called with a new one.
 */
#include "features/eq/eq_band_value.h"

#include "features/eq/eq_geometry.h"
#include "features/eq/eq_labels.h"
#include "features/eq/eq_page_model.h"
#include "ui/formats/eq_format.h"

namespace lumora::eq {

// The page is also the QObject parent, so it deletes the band and the reference stays valid for
// the band's life.
EqBandValue::EqBandValue(EqPageModel& page, int index)
    : QObject(&page), page_(page), index_(index) {}

QString EqBandValue::valueText() const {
    return ui::formatEqDb(page_.language(), gain_);
}

QString EqBandValue::label() const {
    return eqBandLabel(index_);
}

QString EqBandValue::accessibleName() const {
    return label() + QStringLiteral(" Hz");
}

QString EqBandValue::accessibleValue() const {
    return dbText(gain_);
}

QString EqBandValue::increasedValue() const {
    return dbText(snapGain(gain_ + kGainStep));
}

QString EqBandValue::decreasedValue() const {
    return dbText(snapGain(gain_ - kGainStep));
}

// The gain starts at 0, so a first call with 0 reports no change and emits nothing.
bool EqBandValue::follow(double gain) {
    if (gain == gain_)
        return false;
    gain_ = gain;
    emit gainChanged();
    emit textsChanged();
    return true;
}

void EqBandValue::dragTo(double y) {
    page_.changeBand(index_, snapGain(gainAt(y)));
}

void EqBandValue::release() {
    page_.release();
}

// Handled as a drag of a single point, ended at once.
void EqBandValue::tapAt(double y) {
    dragTo(y);
    release();
}

void EqBandValue::doubleTap() {
    page_.changeBand(index_, snapGain(0.0));
    release();
}

void EqBandValue::increase() {
    page_.changeBand(index_, snapGain(gain_ + kGainStep));
    release();
}

void EqBandValue::decrease() {
    page_.changeBand(index_, snapGain(gain_ - kGainStep));
    release();
}

QString EqBandValue::dbText(double gain) const {
    return ui::formatEqDb(page_.language(), gain) + QStringLiteral(" dB");
}

}  // namespace lumora::eq
