// The meter views loaded headless over the application's container: the stage in every
// mode, the meter view in every style and the painters on their own; any QML warning
// fails a test.
#include "meter_test_timelines.h"
#include "meters_fixture.h"
#include "test_strings.h"
#include "text_recorder.h"

#include "features/meters/meter_geometry.h"
#include "features/meters/peak_meter_painter.h"
#include "features/meters/player_meter_view_model.h"
#include "features/meters/player_stage_model.h"
#include "features/meters/spectrum_painter.h"
#include "l10n/language_controller.h"
#include "ui/formats/replay_gain_format.h"
#include "ui/theme/theme.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace lumora::meters {
namespace {

using namespace std::chrono_literals;
using lumora::test::QmlHarness;
using lumora::test::qs;
using test::FrameDb;
using test::timelineOf;

// These tests load the stage, the meter view and the painters from QML and compare what they
// expose with known input. step() feeds one loud frame to the fixture's animator, and views given
// that animator take their labels and levels from it, whether they were created before or after
// the step. Tests that load QML without switching language end by draining posted events, so that
// a warning raised late still counts against the test that caused it. The hidden-painter test
// builds its own window instead, and counts paints between forced renders.
class MeterQml : public test::MeterViews {
protected:
    // Loud enough that every painter has something to draw.
    void step() {
        // Peaks are −3 and −8 dB, RMS −10 and −14 dB, and over bit 0 marks the left channel. The
        // four band levels fill timelineOf's default band count, so none falls back to silence.
        const auto timeline = timelineOf({FrameDb{-3, -8, -10, -14, 1, {-10, -20, -30, -40}}});
        // Position 0 lies in the only frame. One 16 ms step is enough for the peaks to reach −3
        // and −8, while the VU readings are still at −20, which is why the label table below
        // expects resting needles.
        animator_.advance(timeline, 0us, 16ms, true);
    }

    // Views receive only the address, so they share whatever the last step left here. Each test
    // gets a new fixture and therefore starts with an animator at rest.
    MeterAnimator animator_;
};

TEST_F(MeterQml, TheStageLoadsInEveryMode) {
    for (const char* mode : {"off", "spectrum", "vu", "peak"}) {
        SCOPED_TRACE(mode);
        setMeter(mode);
        // Only the width is passed. The height expected below can then come only from the stage
        // making itself square.
        auto* stage = qobject_cast<QQuickItem*>(
            qml.load(qs("qrc:/Lumora/PlayerStage.qml"), {{qs("width"), 320}, {qs("seed"), qs("al_1")}}));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->height(), 320);
        EXPECT_NE(QmlHarness::find(stage, qs("player-stage-art")), nullptr);
        EXPECT_NE(QmlHarness::find(stage, qs("player-stage-dots")), nullptr);
        auto* model = stage->findChild<PlayerStageModel*>();
        ASSERT_NE(model, nullptr);
        // Wrapping the mode in a QByteArray compares the characters; two plain char pointers would
        // be compared by address.
        EXPECT_EQ(model->watchesTimeline(), QByteArray(mode) != "off");
    }
    // What the views queued as they loaded has run, and said nothing.
    ASSERT_TRUE(lumora::test::waitForPostedEvents());
}

TEST_F(MeterQml, TheMeterViewLoadsInEveryStyle) {
    // The step comes before any view exists, so each label below has to be read from the
    // animator's present state, not from a change signal.
    step();
    struct Case {
        MeterStyle style;
        const char* face;
        const char* label;
    };
    const Case cases[] = {
        {MeterStyle::spectrum, "player-meter-spectrum", "Spectrum meter"},
        {MeterStyle::vu, "player-meter-vu", "VU meter, left −20, right −20"},
        {MeterStyle::peak, "player-meter-peak", "Peak meter, left −3, right −8 dBFS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        auto* view = qobject_cast<QQuickItem*>(
            qml.load(qs("qrc:/Lumora/PlayerMeterView.qml"),
                     {{qs("width"), 400},
                      {qs("height"), 300},
                      {qs("style"), static_cast<int>(c.style)},
                      {qs("animator"), QVariant::fromValue(&animator_)},
                      {qs("seed"), qs("al_1")}}));
        ASSERT_NE(view, nullptr);
        auto* model = view->findChild<PlayerMeterViewModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->semanticLabel(), qs(c.label));
        auto* square = QmlHarness::find<QQuickItem>(view, qs("player-meter-square"));
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->width(), 300);
        // The square takes the smaller side, 300, and the 100 px left over in width are split
        // evenly: (400 − 300) / 2 = 50.
        EXPECT_EQ(square->x(), 50) << "centred";
        auto* face = QmlHarness::find<QQuickItem>(view, qs(c.face));
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->isVisible());
    }

    // The painters sit at the bottom of the square at the heights the model gives.
    auto* view = qobject_cast<QQuickItem*>(
        qml.load(qs("qrc:/Lumora/PlayerMeterView.qml"),
                 {{qs("width"), 300},
                  {qs("height"), 300},
                  {qs("style"), static_cast<int>(MeterStyle::peak)},
                  {qs("animator"), QVariant::fromValue(&animator_)}}));
    ASSERT_NE(view, nullptr);
    auto* model = view->findChild<PlayerMeterViewModel*>();
    auto* peak = QmlHarness::find<QQuickItem>(view, qs("player-meter-peak-painter"));
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->height(), model->peakHeight());
    EXPECT_EQ(peak->y() + peak->height(), 300);
    // The style is peak here, yet the spectrum painter can be found as well: a face that is not
    // selected still exists in the tree.
    auto* spectrum = QmlHarness::find<QQuickItem>(view, qs("player-meter-spectrum-painter"));
    ASSERT_NE(spectrum, nullptr);
    // The painter is taller than the layout's spectrum height by the headroom, but its bottom edge
    // stays at 300, so the extra strip reaches upwards over the square.
    EXPECT_DOUBLE_EQ(spectrum->height(), model->spectrumHeight() + SpectrumPainter::capHeadroom);
    EXPECT_DOUBLE_EQ(spectrum->y() + spectrum->height(), 300);
    // Their texts are in the application's font, like every other text.
    const QString family = services().get<ui::Theme>().fontFamily();
    // Without this check, two empty family names would compare equal and the next lines would
    // prove nothing.
    ASSERT_FALSE(family.isEmpty());
    EXPECT_EQ(peak->property("fontFamily").toString(), family);
    EXPECT_EQ(spectrum->property("fontFamily").toString(), family);
    // What the views queued as they loaded has run, and said nothing.
    ASSERT_TRUE(lumora::test::waitForPostedEvents());
}

TEST_F(MeterQml, InVietnameseThePeakReadoutHasADecimalComma) {
    auto& language = services().get<l10n::LanguageController>();
    // Fixes the starting language, so the first readout does not depend on the one the container
    // starts with.
    language.setLanguage(l10n::Language::english);
    // −3.5 dB survives the half-dB level bytes exactly: (−3.5 + 90) × 2 = 173. A value between the
    // steps would be rounded before it reached the readout.
    animator_.advance(timelineOf({FrameDb{-3.5, -12, -20, -20, 0, {}}}), 0us, 16ms, true);
    auto* view = qobject_cast<QQuickItem*>(
        qml.load(qs("qrc:/Lumora/PlayerMeterView.qml"),
                 {{qs("width"), 300},
                  {qs("height"), 300},
                  {qs("style"), static_cast<int>(MeterStyle::peak)},
                  {qs("animator"), QVariant::fromValue(&animator_)}}));
    ASSERT_NE(view, nullptr);
    auto* painter = QmlHarness::find<PeakMeterPainter>(view, qs("player-meter-peak-painter"));
    ASSERT_NE(painter, nullptr);
    // The left channel's readout as the painter draws it: what it writes to the right of
    // the left bar, piece by piece, left to right.
    const auto readout = [&] {
        test::TextRecorder device(painter->size().toSize());
        {
            // Leaving this block ends the QPainter, so the recording is complete before drawn() is
            // read.
            QPainter onDevice(&device);
            painter->paint(&onDevice);
        }
        const QRectF bar = peakBarRect(0, painter->width(), painter->textScale());
        std::vector<test::TextRecorder::Drawn> pieces;
        for (const auto& drawn : device.drawn()) {
            // Accepts text that starts at or beyond the bar's right edge, from its top to one bar
            // height below it. For a bar from y 20 to y 30, positions 20 to 40 pass, which leaves
            // room for text placed slightly under the bar.
            if (drawn.at.x() >= bar.right() && drawn.at.y() >= bar.top() &&
                drawn.at.y() <= bar.bottom() + bar.height())
                pieces.push_back(drawn);
        }
        // Pieces are recorded in drawing order, which need not be reading order, so they are
        // joined by their x position.
        std::sort(pieces.begin(), pieces.end(),
                  [](const auto& a, const auto& b) { return a.at.x() < b.at.x(); });
        QString text;
        for (const auto& piece : pieces)
            text += piece.text;
        return text;
    };
    EXPECT_EQ(painter->caption(), qs("Peak hold 2 s · dBFS"));
    EXPECT_EQ(readout().toStdString(), "−3.5");

    // The view is neither reloaded nor stepped after the switch, so caption, language and decimal
    // sign have to reach the existing painter through its bindings.
    language.setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(painter->language(), qs("vi"));
    EXPECT_EQ(painter->caption(), qs("Đỉnh giữ 2 s · dBFS"));
    EXPECT_EQ(readout().toStdString(), "−3,5");
    auto* model = view->findChild<PlayerMeterViewModel*>();
    // The spoken label uses whole decibels: −3.5 rounds away from zero to −4, while the drawn
    // readout keeps its decimal.
    EXPECT_EQ(model->semanticLabel(), qs("Đồng hồ đỉnh, trái −4, phải −12 dBFS"));
    language.setLanguage(l10n::Language::english);
}

// Counts what it paints; otherwise the peak meter.
class CountingPeakPainter final : public PeakMeterPainter {
public:
    void paint(QPainter* painter) override {
        ++paints;
        PeakMeterPainter::paint(painter);
    }
    int paints = 0;
};

TEST_F(MeterQml, AHiddenPainterTakesNoStepsAndRepaintsWhenShown) {
    // Declared from the outside in, because locals are destroyed in reverse order: the painter
    // goes first, then the face, then the window. The face is a QObject child of the window's
    // content item, which would otherwise delete an object on the stack.
    QQuickWindow window;
    window.resize(300, 100);
    QQuickItem face(window.contentItem());
    face.setSize({300, 100});
    CountingPeakPainter painter;
    painter.setParentItem(&face);
    painter.setSize({300, 87});
    painter.setAnimator(&animator_);
    (void)window.grabWindow();
    // The window is never shown, so rendering happens only inside grabWindow and the counts move
    // only at those calls. This first paint is the baseline.
    ASSERT_EQ(painter.paints, 1);

    step();
    (void)window.grabWindow();
    EXPECT_EQ(painter.paints, 2) << "shown, a step repaints";

    // Hidden behind its face (as the styles not shown are), steps paint nothing.
    face.setVisible(false);
    // Hiding the face leaves the painter's own visible flag alone; the painter is hidden through
    // its parent. Two steps are taken so that a repaint queued for each would show up in the count
    // later.
    step();
    step();
    (void)window.grabWindow();
    EXPECT_EQ(painter.paints, 2);

    // Shown again, it paints once, at the animator's latest levels.
    face.setVisible(true);
    (void)window.grabWindow();
    // The count is 3 and not 4: the two steps missed while hidden merge into a single repaint.
    EXPECT_EQ(painter.paints, 3);
}

TEST_F(MeterQml, ThePaintersLoadOnTheirOwn) {
    step();
    // The Column stands in for the meter view: it hands the animator down and sets the colours,
    // scale and caption that the view would otherwise supply.
    QObject* root = qml.loadText(R"(
import QtQuick
import Lumora

Column {
    property MeterAnimator animator
    width: 300

    PeakMeterPainter {
        width: 300; height: 80; animator: parent.animator
        primary: Theme.primary; error: Theme.error
        textPrimary: Theme.textPrimary; textSecondary: Theme.textSecondary
        textScale: 1.0; caption: "Peak hold 2 s · dBFS"
    }
    VuMeterPainter {
        width: 300; height: 140; channel: 1; animator: parent.animator
        primary: Theme.primary; error: Theme.error
        textPrimary: Theme.textPrimary; textSecondary: Theme.textSecondary
    }
    SpectrumPainter {
        width: 300; height: 120; animator: parent.animator
        primary: Theme.primary; error: Theme.error
        textPrimary: Theme.textPrimary; textSecondary: Theme.textSecondary
        textScale: 1.0
    }
}
)",
                                 {{qs("animator"), QVariant::fromValue(&animator_)}});
    ASSERT_NE(root, nullptr);
    // What the views queued as they loaded has run, and said nothing.
    ASSERT_TRUE(lumora::test::waitForPostedEvents());
}

}  // namespace
}  // namespace lumora::meters
