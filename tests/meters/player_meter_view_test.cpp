// The player's meter view: what screen readers hear, how the square is shared between
// the cover and the meter, and when the painters get new inputs.
#include "meter_test_timelines.h"
#include "meters_fixture.h"
#include "test_strings.h"

#include "features/meters/peak_meter_painter.h"
#include "features/meters/player_meter_view_model.h"
#include "features/meters/spectrum_painter.h"
#include "l10n/language_controller.h"
#include "lumora/desktop_settings.h"
#include "ui/theme/theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora::meters {
namespace {

using namespace std::chrono_literals;
using lumora::test::qs;
using test::FrameDb;
using test::atFrame;
using test::timelineOf;

// These tests follow a reading from its decibel value to the spoken label, and check the layout
// and the painters' inputs along the way. The plain tests call the rounding, label and layout
// functions directly, or join an animator and a view model by hand without a container. The
// fixture tests bind the view model to the container's theme and language controller, then change
// language, animator or desktop settings and count the signals that follow. Signal spies are
// created after the setup, so that only the changes under test are counted.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A frame with peaks only.
FrameDb peaks(double left, double right) {
    // RMS, bands and over bits keep their silent defaults, so only the peaks can move a reading.
    FrameDb frame;
    frame.peakLeft = left;
    frame.peakRight = right;
    return frame;
}

TEST(MeterReadings, RoundHalvesAwayFromZeroWithinTheirScales) {
    struct Case {
        double value;
        int db;
        int vu;
    };
    // Decibels are held to −60…0 and VU to −20…3, so 7 reads 0 and 3. Halves move away from zero:
    // −0.5 gives −1 and 2.5 gives 3 VU. Minus infinity and NaN fall to the bottom of both scales.
    // Plus infinity differs: it reads as full scale in decibels but as a needle at rest in VU.
    const Case cases[] = {
        {-0.4, 0, 0},     {-75, -60, -20},  {-0.5, -1, -1},  {0.3, 0, 0},
        {2.5, 0, 3},      {7, 0, 3},        {-19.5, -20, -20}, {-9.49, -9, -9},
        {-kInf, -60, -20}, {kInf, 0, -20},  {std::nan(""), -60, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(meterDbInt(c.value), c.db);
        EXPECT_EQ(meterVuInt(c.value), c.vu);
    }
    // The sign is the typographic minus, not the ASCII hyphen, and positive values carry no plus.
    EXPECT_EQ(meterSigned(-60), qs("−60"));
    EXPECT_EQ(meterSigned(0), qs("0"));
    EXPECT_EQ(meterSigned(3), qs("3"));
}

TEST(MeterReadings, LabelsAreWholeSentencesInBothLanguages) {
    const l10n::AppLocalizations en(l10n::Language::english);
    const l10n::AppLocalizations vi(l10n::Language::vietnamese);
    // −0.4 rounds to 0 and −75 is held at −60, so the labels below show both ends of the scale.
    const MeterReading peak{meterDbInt(-0.4), meterDbInt(-75)};
    EXPECT_EQ(peak, (MeterReading{0, -60}));
    EXPECT_EQ(meterSemanticLabel(MeterStyle::peak, peak, en),
              qs("Peak meter, left 0, right −60 dBFS"));
    EXPECT_EQ(meterSemanticLabel(MeterStyle::peak, peak, vi),
              qs("Đồng hồ đỉnh, trái 0, phải −60 dBFS"));

    // Needles at rest read −20 on both sides.
    const MeterAnimator resting;
    const MeterReading vu = meterReading(MeterStyle::vu, resting);
    EXPECT_EQ(vu, (MeterReading{-20, -20}));
    EXPECT_EQ(meterSemanticLabel(MeterStyle::vu, vu, en), qs("VU meter, left −20, right −20"));
    EXPECT_EQ(meterSemanticLabel(MeterStyle::vu, {3, -2}, vi), qs("Đồng hồ VU, trái 3, phải −2"));
    // The spectrum label contains no figures, so the reading passed with it leaves no trace in the
    // text.
    EXPECT_EQ(meterSemanticLabel(MeterStyle::spectrum, {0, 0}, en), qs("Spectrum meter"));
    EXPECT_EQ(meterSemanticLabel(MeterStyle::spectrum, {0, 0}, vi), qs("Đồng hồ thanh phổ"));
}

TEST(MeterReadings, TheLabelChangesOnlyWithTheRoundedReading) {
    // The left peak rises by half a decibel a frame; the right stays.
    const auto timeline =
        timelineOf({peaks(-20, -30), peaks(-19.5, -30), peaks(-19, -30), peaks(-18.5, -30)});
    MeterAnimator animator;
    PlayerMeterViewModel view;
    view.setStyle(MeterStyle::peak);
    view.setAnimator(&animator);
    // An animator that has not been advanced reads −60 on both sides. The first frame's jump from
    // here to −20 is the first label change counted below.
    EXPECT_EQ(view.semanticLabel(), qs("Peak meter, left −60, right −60 dBFS"));
    QSignalSpy frames(&animator, &MeterAnimator::changed);
    QSignalSpy labels(&view, &PlayerMeterViewModel::semanticLabelChanged);

    const QString expected[] = {
        qs("Peak meter, left −20, right −30 dBFS"),
        qs("Peak meter, left −20, right −30 dBFS"),  // −19.5 rounds to −20
        qs("Peak meter, left −19, right −30 dBFS"),
        qs("Peak meter, left −19, right −30 dBFS"),  // −18.5 rounds to −19
    };
    // Running totals, not changes per frame: the label moves at frame 0 (−60 to −20) and at frame
    // 2 (−20 to −19), and stays put at frames 1 and 3.
    const int changes[] = {1, 1, 2, 2};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        // atFrame aims at the middle of a frame, e.g. 50,000 µs for frame 1, so rounding at a
        // frame border cannot pick its neighbour. A rising peak is followed in full even with a 1
        // ms step.
        animator.advance(timeline, atFrame(j), 1ms, true);
        EXPECT_EQ(frames.count(), j + 1);
        EXPECT_EQ(view.semanticLabel(), expected[j]);
        EXPECT_EQ(labels.count(), changes[j]);
    }

    // The style decides what is read.
    view.setStyle(MeterStyle::spectrum);
    EXPECT_EQ(view.semanticLabel(), qs("Spectrum meter"));
    animator.advance(timeline, atFrame(3), 1ms, true);
    // Switching the style made the third change. The frame after it adds none, since the spectrum
    // label does not depend on levels.
    EXPECT_EQ(labels.count(), 3);
}

TEST(MeterLayouts, TheSquareIsSharedBetweenTheCoverAndTheMeter) {
    const MeterLayout wide = meterLayout(400, 300, 1.0);
    EXPECT_EQ(wide.side, 300);
    const double spectrum = 0.2948717948717949 * 300 + 4 + SpectrumPainter::axisHeight(1.0);
    EXPECT_DOUBLE_EQ(wide.spectrumHeight, spectrum);
    EXPECT_LE(wide.spectrumArtSide, 168);
    // The cover gets what the meter and an 8 px gap leave, up to 168. In a square of 300 the limit
    // holds until the meter is taller than 124, as 300 − 124 − 8 = 168.
    EXPECT_DOUBLE_EQ(wide.spectrumArtSide, std::min(168.0, 300 - spectrum - 8));
    const double peak = PeakMeterPainter::heightFor(1.0);
    EXPECT_DOUBLE_EQ(wide.peakHeight, peak);
    EXPECT_DOUBLE_EQ(wide.peakArtSide, std::min(168.0, 300 - peak - 8));
    EXPECT_EQ(wide.vuHeight, 145);

    EXPECT_EQ(meterLayout(300, 500, 1.0).side, 300);
    EXPECT_EQ(meterLayout(250, -1, 1.0).side, 250) << "unbounded height: the width";
    // An infinite height is treated like a negative one: both count as unbounded, and the width
    // alone sets the side.
    EXPECT_EQ(meterLayout(250, kInf, 1.0).side, 250);

    // Larger text grows the meters and leaves the cover less.
    const MeterLayout large = meterLayout(400, 300, 1.3);
    EXPECT_GT(large.peakHeight, wide.peakHeight);
    // Not strictly less, because the cover may sit at its 168 limit at both text sizes.
    EXPECT_LE(large.peakArtSide, wide.peakArtSide);

    // Too small for the peak meter: no cover at all.
    const MeterLayout tiny = meterLayout(60, 60, 1.0);
    // Taking the meter and the gap from 60 leaves less than nothing, and the side is held at 0
    // instead of turning negative.
    EXPECT_EQ(tiny.peakArtSide, 0);
}

class MeterViewModel : public test::MeterViews {
protected:
    MeterViewModel() {
        // No QML creates this view model, so the test connects the theme and the language itself.
        // Both belong to the base fixture, which outlives the members declared here.
        view.bind(&services().get<ui::Theme>(), &services().get<l10n::LanguageController>());
    }

    l10n::LanguageController& language() { return services().get<l10n::LanguageController>(); }

    // Declared before the view, so the view that points to it is destroyed first.
    MeterAnimator animator;
    PlayerMeterViewModel view;
};

TEST_F(MeterViewModel, PaintersGetNewInputsOnlyWhenOneOfThemChanges) {
    language().setLanguage(l10n::Language::english);
    view.setAnimator(&animator);
    // Setting the animator may itself renew the inputs, so the starting count is taken only
    // afterwards.
    const int start = view.painterRenewals();
    const ui::Theme& theme = services().get<ui::Theme>();
    EXPECT_EQ(view.primary(), theme.primary());
    EXPECT_EQ(view.error(), theme.error());
    EXPECT_EQ(view.textSecondary(), theme.textSecondary());
    EXPECT_EQ(view.caption(), qs("Peak hold 2 s · dBFS"));
    QSignalSpy renewed(&view, &PlayerMeterViewModel::paintersChanged);

    // Neither the style, the size, the frames nor the same language again.
    view.setStyle(MeterStyle::vu);
    view.setAvailableWidth(500);
    view.setAvailableHeight(400);
    animator.advance(timelineOf({FrameDb{-3, -3, -9, -9, 0, {}}}), 0us, 16ms, true);
    language().setLanguage(l10n::Language::english);
    EXPECT_EQ(renewed.count(), 0);
    EXPECT_EQ(view.painterRenewals(), start);

    // The language: once, with the caption and the readout's number format.
    language().setLanguage(l10n::Language::vietnamese);
    // Caption and number format change together but are announced once, so the painters are not
    // renewed twice for one switch.
    EXPECT_EQ(renewed.count(), 1);
    EXPECT_EQ(view.caption(), qs("Đỉnh giữ 2 s · dBFS"));
    EXPECT_EQ(view.painterInputs().language, l10n::Language::vietnamese);

    // Another animator.
    MeterAnimator other;
    view.setAnimator(&other);
    EXPECT_EQ(renewed.count(), 2);
    EXPECT_EQ(view.painterInputs().animator, &other);
}

TEST_F(MeterViewModel, TheDesktopsMotionAndTextSizeReachTheMeters) {
    view.setAnimator(&animator);
    view.setAvailableWidth(400);
    // The low height keeps the cover off its limit: with a side of 240, any meter taller than 64
    // leaves less than 168. Growth of the meter then shows as a strictly smaller cover.
    view.setAvailableHeight(240);
    EXPECT_FALSE(animator.reducedMotion());
    EXPECT_EQ(view.textScale(), 1.0);
    const double art = view.peakArtSide();
    QSignalSpy renewed(&view, &PlayerMeterViewModel::paintersChanged);

    // Reduced motion: the meters show their input; larger text, at most 1.3 times in the
    // player, grows the meters.
    services().get<DesktopSettings>().set({ColorScheme::noPreference, false, 1.6});
    // The view model passes the desktop's motion setting on to its animator at once, without
    // waiting for a frame.
    EXPECT_TRUE(animator.reducedMotion());
    EXPECT_DOUBLE_EQ(view.textScale(), 1.3);
    // Motion and text size changed in one call, and the painters are renewed once for it.
    EXPECT_EQ(renewed.count(), 1);
    EXPECT_DOUBLE_EQ(view.peakHeight(), PeakMeterPainter::heightFor(1.3));
    EXPECT_LT(view.peakArtSide(), art);

    services().get<DesktopSettings>().set({ColorScheme::noPreference, true, 1.0});
    EXPECT_FALSE(animator.reducedMotion());
    // The layout is worked out afresh from its inputs, so going back to scale 1.0 gives exactly
    // the earlier size.
    EXPECT_EQ(view.peakArtSide(), art);
}

}  // namespace
}  // namespace lumora::meters
