/*
 * Gathers theme, language, animator and available space, and publishes three results: the
 * painters' inputs, the layout and a text that describes the reading. syncPainters, relayout and
 * relabel each compute a new value, compare it with the kept one and signal only a difference.
 * relayout takes the text scale from the painters' inputs, so after a scale change syncPainters
 * must run first. Animator frames go through onFrame, which builds no text until the rounded
 * reading moves. The free functions do the arithmetic and wording without the object's state.
 */
#include "features/meters/player_meter_view_model.h"

#include "core/service_container.h"
#include "features/meters/peak_meter_painter.h"
#include "features/meters/spectrum_painter.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/theme/theme.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumora::meters {

// NaN is caught first because clamp would let it through and lround has no defined result for it.
// Infinities clamp to the ends, and halves round away from zero: −17.5 gives −18.
int meterDbInt(double db) noexcept {
    if (std::isnan(db))
        return -60;
    return static_cast<int>(std::lround(std::clamp(db, -60.0, 0.0)));
}

// Here infinities count as no reading too, so both signs give −20 and do not clamp.
int meterVuInt(double vu) noexcept {
    if (!std::isfinite(vu))
        return -20;
    return static_cast<int>(std::lround(std::clamp(vu, -20.0, 3.0)));
}

// Puts the minus sign U+2212, not a hyphen, before the magnitude. Widening before the negation
// matters for the smallest int, whose magnitude does not fit an int.
QString meterSigned(int n) {
    if (n < 0)
        return QChar(0x2212) + QString::number(-static_cast<long long>(n));
    return QString::number(n);
}

// The spectrum has no pair of levels; its constant zeros let onFrame stop at the comparison on
// each frame.
MeterReading meterReading(MeterStyle style, const MeterAnimator& animator) {
    switch (style) {
        case MeterStyle::peak:
            return {meterDbInt(animator.peakDb(0)), meterDbInt(animator.peakDb(1))};
        case MeterStyle::vu:
            return {meterVuInt(animator.vuDb(0)), meterVuInt(animator.vuDb(1))};
        case MeterStyle::spectrum:
            break;
    }
    return {0, 0};
}

// The two-argument arg fills both places in one pass. The spectrum's text takes no numbers.
QString meterSemanticLabel(MeterStyle style, MeterReading reading,
                           const l10n::AppLocalizations& texts) {
    switch (style) {
        case MeterStyle::peak:
            return texts.text("player.meter.peakLabel")
                .arg(meterSigned(reading.first), meterSigned(reading.second));
        case MeterStyle::vu:
            return texts.text("player.meter.vuLabel")
                .arg(meterSigned(reading.first), meterSigned(reading.second));
        case MeterStyle::spectrum:
            break;
    }
    return texts.text("player.meter.spectrumLabel");
}

namespace {

// The spectrum's bars take 23/78 of the square, as the dials' proportions do.
constexpr double kSpectrumShare = 23.0 / 78.0;
// 56 % of the side, in whole percent so that 300 gives exactly 168.
constexpr double kArtPercent = 56;
constexpr double kArtGap = 8.0;
constexpr double kVuGap = 10.0;

// The art takes 56 % of the side unless the painter and the gap leave less: side 300 with a
// painter of 150 leaves 142, which wins over 168. It does not go below 0.
double artSideAbove(double side, double painterHeight) noexcept {
    return std::min(side * kArtPercent / 100, std::max(side - painterHeight - kArtGap, 0.0));
}

}  // namespace

MeterLayout meterLayout(double width, double height, double textScale) {
    MeterLayout layout;
    // A negative or infinite height means no limit, and the width alone then sets the side.
    const bool unbounded = height < 0 || std::isinf(height);
    layout.side = std::max(unbounded ? width : std::min(width, height), 0.0);
    layout.peakHeight = PeakMeterPainter::heightFor(textScale);
    layout.peakArtSide = artSideAbove(layout.side, layout.peakHeight);
    layout.spectrumHeight = kSpectrumShare * layout.side + 4 + SpectrumPainter::axisHeight(textScale);
    layout.spectrumArtSide = artSideAbove(layout.side, layout.spectrumHeight);
    // Two equal heights and the gap fill the side: 300 gives 145 each.
    layout.vuHeight = std::max((layout.side - kVuGap) / 2, 0.0);
    return layout;
}

// Fills the results from defaults, so they can be read before a theme, language or animator
// arrives.
PlayerMeterViewModel::PlayerMeterViewModel(QObject* parent) : QObject(parent) {
    relayout();
    syncPainters();
    relabel();
}

// QObject's own destructor would cut this link as well, but only after this class's members are
// gone.
PlayerMeterViewModel::~PlayerMeterViewModel() {
    disconnect(frameConnection_);
}

// Either argument may be null. Each call adds connections and removes none, so it is meant to run
// once per object; componentComplete respects that by returning when something is already bound.
void PlayerMeterViewModel::bind(ui::Theme* theme, l10n::LanguageController* language) {
    theme_ = theme;
    language_ = language;
    if (theme) {
        connect(theme, &ui::Theme::colorsChanged, this, &PlayerMeterViewModel::syncPainters);
        connect(theme, &ui::Theme::textScaleChanged, this, [this] {
            // In this order, because relayout reads the scale that syncPainters stores.
            syncPainters();
            relayout();
        });
        connect(theme, &ui::Theme::reducedMotionChanged, this, &PlayerMeterViewModel::syncMotion);
    }
    if (language) {
        connect(language, &l10n::LanguageController::languageChanged, this, [this] {
            syncPainters();
            relabel();
        });
    }
    syncMotion();
    syncPainters();
    relayout();
    relabel();
}

// QML calls this once the initial properties are set. A model bound by hand beforehand is left as
// it is; otherwise the services come from the context, and one that is not declared is passed on
// as null.
void PlayerMeterViewModel::componentComplete() {
    if (theme_ || language_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    ui::Theme* theme = services.isDeclared<ui::Theme>() ? &services.get<ui::Theme>() : nullptr;
    l10n::LanguageController* language = services.isDeclared<l10n::LanguageController>()
                                             ? &services.get<l10n::LanguageController>()
                                             : nullptr;
    bind(theme, language);
}

l10n::AppLocalizations PlayerMeterViewModel::texts() const noexcept {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

void PlayerMeterViewModel::setStyle(MeterStyle style) {
    if (style == style_)
        return;
    style_ = style;
    emit styleChanged();
    // The style decides both which levels are read and which text is used.
    relabel();
}

// Clamps before the cast, so 7 becomes 2 and −1 becomes 0.
void PlayerMeterViewModel::setStyleIndex(int style) {
    setStyle(static_cast<MeterStyle>(std::clamp(style, 0, 2)));
}

void PlayerMeterViewModel::setAnimator(MeterAnimator* animator) {
    if (animator == animator_)
        return;
    // Frames of the old animator must no longer reach onFrame once animator_ points at the new
    // one.
    disconnect(frameConnection_);
    animator_ = animator;
    if (animator) {
        frameConnection_ =
            connect(animator, &MeterAnimator::changed, this, &PlayerMeterViewModel::onFrame);
    }
    emit animatorChanged();
    // The new animator does not yet have the motion setting, the painters' inputs still hold the
    // old pointer and the label its reading, so all three are renewed. The layout does not depend
    // on the animator.
    syncMotion();
    syncPainters();
    relabel();
}

void PlayerMeterViewModel::setAvailableWidth(qreal width) {
    if (width == width_)
        return;
    width_ = width;
    relayout();
}

void PlayerMeterViewModel::setAvailableHeight(qreal height) {
    if (height == height_)
        return;
    height_ = height;
    relayout();
}

// Without a theme, motion is not reduced.
void PlayerMeterViewModel::syncMotion() {
    if (animator_)
        animator_->setReducedMotion(theme_ && theme_->reducedMotion());
}

// Builds a complete set and compares it as a whole, so a theme signal that alters nothing used
// here neither counts as a renewal nor reaches the painters. Without a theme, the struct's default
// colours and scale stand.
void PlayerMeterViewModel::syncPainters() {
    const l10n::AppLocalizations l10n = texts();
    MeterPainterInputs next;
    next.animator = animator_;
    if (theme_) {
        next.primary = theme_->primary();
        next.error = theme_->error();
        next.textPrimary = theme_->textPrimary();
        next.textSecondary = theme_->textSecondary();
        // Texts in the player's surfaces grow at most 1.3 times.
        next.textScale = theme_->listTextScaler();
    }
    next.caption = l10n.text("player.meter.peakCaption");
    next.language = l10n.language();
    if (next == painters_)
        return;
    painters_ = std::move(next);
    ++renewals_;
    emit paintersChanged();
}

void PlayerMeterViewModel::relayout() {
    MeterLayout next = meterLayout(width_, height_, painters_.textScale);
    if (next == layout_)
        return;
    layout_ = next;
    emit layoutChanged();
}

// Runs on every animator change, so it compares whole numbers before making text: a peak going
// from −12.4 to −12.1 stays at −12 and returns early.
void PlayerMeterViewModel::onFrame() {
    if (!animator_)
        return;
    const MeterReading next = meterReading(style_, *animator_);
    if (next == reading_)
        return;
    reading_ = next;
    label_ = meterSemanticLabel(style_, reading_, texts());
    emit semanticLabelChanged();
}

// Compares the text, not the reading as onFrame does, because a new style or language can change
// the words while the numbers stay equal.
void PlayerMeterViewModel::relabel() {
    reading_ = animator_ ? meterReading(style_, *animator_) : MeterReading{0, 0};
    const QString label = meterSemanticLabel(style_, reading_, texts());
    if (label == label_)
        return;
    label_ = label;
    emit semanticLabelChanged();
}

}  // namespace lumora::meters
