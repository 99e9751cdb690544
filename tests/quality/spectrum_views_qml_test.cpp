// The spectrogram's painted layers and the average-spectrum chart painted into pictures,
// then the spectrogram view and the frequency rail in QML over the application's
// container, in both languages; any QML warning fails a test.
#include "app_qml_test.h"
#include "test_strings.h"
#include "wait.h"

#include "features/quality/ltas_chart.h"
#include "features/quality/spectrum_data.h"
#include "features/quality/spectrum_items.h"
#include "features/quality/spectrum_palette.h"
#include "l10n/language_controller.h"
#include "ui/theme/theme.h"

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::quality {
namespace {

using test::QmlHarness;
using test::qs;

// The item's paint into a transparent picture of its size.
QImage painted(QQuickPaintedItem& item) {
    // Paints the item directly, without a window or scene graph. Fractional sizes are cut to whole
    // pixels.
    QImage image(static_cast<int>(item.width()), static_cast<int>(item.height()),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. The alpha checks in these tests rely on untouched
    // pixels being transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// Builds the analysis the tests share, with a fixed duration that reads 3:29 at its end. The 4 x 2
// spectrogram has level 255 in its top row and 0 in its bottom row, so a probe can tell which half
// it hit and whether the picture is upside down.
LosslessAnalysis analysis(int sampleRate, double cutoffHz, QList<double> ltas = {}) {
    LosslessAnalysis a;
    a.sampleRate = sampleRate;
    a.cutoffHz = cutoffHz;
    a.durationSeconds = 209.7;
    a.verdict = LosslessVerdict::lossyUpconvert;
    a.ltas = std::move(ltas);
    // Row 0 (the top band) bright, the bottom row dark.
    QByteArray bytes(8, '\0');
    // The first four bytes are row 0, because the buffer is stored row by row at a width of 4.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(255);
    a.spectrogram = std::make_shared<const LosslessSpectrogram>(LosslessSpectrogram{bytes, 4, 2});
    return a;
}

TEST(SpectrumLayers, PictureStretchesOverBlackAndLegendRunsUpTheRamp) {
    // Declared before the picture that keeps a pointer to it, so that it is destroyed after it.
    SpectrumData data;
    SpectrogramPicture picture;
    picture.setSource(&data);
    picture.setSize(QSizeF(100, 50));
    // qRgb is opaque, so this tells painted black from a picture left transparent.
    EXPECT_EQ(painted(picture).pixel(50, 25), qRgb(0, 0, 0)) << "black before a picture";

    const LosslessAnalysis a = analysis(44100, 16000);
    data.setAnalysis(a);
    data.setPicture(spectrogramImage(*a.spectrogram));
    const QImage image = painted(picture);
    // The two rows stretch to 25 px each. Probing at 5 and 45 stays far from the seam at 25, where
    // smoothing could mix the colours.
    EXPECT_EQ(image.pixel(50, 5), qRgb(0xFF, 0xFF, 0xEC));
    EXPECT_EQ(image.pixel(50, 45), qRgb(0, 0, 0));

    SpectrogramLegend legend;
    legend.setSize(QSizeF(8, 120));
    const QImage bar = painted(legend);
    // Each pixel row samples the ramp at its centre, a little inside the stops.
    const auto near = [](QRgb a, QColor b) {
        return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8 &&
               std::abs(qBlue(a) - b.blue()) <= 8;
    };
    // The legend is 120 px high and image rows count downwards, so row 119 is the quiet end and
    // row 0 the loud one.
    EXPECT_TRUE(near(bar.pixel(4, 119), spectrogramColor(0))) << "black at the bottom";
    EXPECT_TRUE(near(bar.pixel(4, 0), spectrogramColor(1))) << "warm white at the top";
    EXPECT_TRUE(near(bar.pixel(4, 60), spectrogramColor(0.5))) << "the middle stop halfway";
}

// With a period of 9 px the dashes cover 0 to 4, 9 to 13 and 18 to 20, the last one cut by the
// width of 21. The cases probe the pixels on both sides of those edges.
TEST(SpectrumLayers, DashedLineHasFivePixelDashesEveryNine) {
    SpectrumDashedLine line;
    line.setSize(QSizeF(21, 3));
    line.setColor(QColor(200, 0, 0));
    const QImage image = painted(line);
    const struct {
        int x;
        bool dash;
    } cases[] = {{0, true}, {4, true}, {5, false}, {8, false}, {9, true},
                 {13, true}, {14, false}, {18, true}, {20, true}};
    for (const auto& c : cases)
        EXPECT_EQ(qAlpha(image.pixel(c.x, 1)) > 0, c.dash) << c.x;
}

TEST(SpectrumLayers, LtasChartEdgeCases) {
    const QColor line(0, 120, 255);
    const QColor mark(255, 0, 0);
    // Makes a fresh chart for each call, so no levels or cut-off carry over from the case before.
    // The item lives until its paint has been copied into the returned image.
    const auto chart = [&](QList<double> levels, std::optional<double> cutoff) {
        auto item = std::make_unique<LtasChart>();
        item->setSize(QSizeF(100, 50));
        item->setLineColor(line);
        item->setMarkColor(mark);
        item->setLineWidth(1.5);
        item->setLevels(std::move(levels), cutoff);
        return painted(*item);
    };
    // Empty bands lie 6 % above the bottom edge (y = 47), the fill below them.
    const QImage empty = chart({-200, -200, -200}, std::nullopt);
    // The line lies at 0.94 x 50 = 47. Below it the fill must have some alpha, and well above it,
    // at 30, nothing may be drawn.
    EXPECT_EQ(QColor(empty.pixel(50, 47)).blue(), 255);
    EXPECT_GT(qAlpha(empty.pixel(50, 49)), 0);
    EXPECT_EQ(qAlpha(empty.pixel(50, 30)), 0);
    // Nothing at all for fewer than two levels.
    for (const QList<double>& tooFew : {QList<double>{}, QList<double>{-20}}) {
        // A cut-off is passed on purpose: with too few levels it must not be drawn either. Its
        // dashes would begin every 7 px at x = 50, so stepping y by 7 would hit one each time.
        const QImage none = chart(tooFew, 0.5);
        for (int y = 0; y < 50; y += 7)
            EXPECT_EQ(qAlpha(none.pixel(50, y)), 0);
    }
    // Two levels: a straight line from edge to edge, here level at the scale's top.
    const QImage flat = chart({0, 0}, std::nullopt);
    // 0 dB is the top of the scale and lies at 0.06 x 50 = 3. Columns 1 and 98 show that the line
    // reaches both edges.
    EXPECT_EQ(QColor(flat.pixel(1, 3)).blue(), 255);
    EXPECT_EQ(QColor(flat.pixel(98, 3)).blue(), 255);
    // The cut-off mark: 4 px dashes with 3 px gaps from the top, at the fraction.
    const QImage marked = chart({-120, -120}, 0.255);
    EXPECT_EQ(QColor(marked.pixel(25, 1)).red(), 255);
    // Row 5 lies in the gap between the first dash (0 to 4) and the second (7 to 11).
    EXPECT_EQ(qAlpha(marked.pixel(25, 5)) > 0 && QColor(marked.pixel(25, 5)).red() == 255, false);
    EXPECT_EQ(QColor(marked.pixel(25, 8)).red(), 255);
}

class SpectrumViews : public test::AppQmlTest, public ::testing::WithParamInterface<l10n::Language> {
protected:
    // The graphics API has to be chosen before the first window starts its scene graph, so this is
    // done for the suite and not in a test. The static local runs the lambda once even if the
    // function is called again.
    static void SetUpTestSuite() {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        (void)software;
    }

    // The language is set before a test loads its QML, so the first texts already appear in it.
    void SetUp() override {
        services().get<l10n::LanguageController>().setLanguage(GetParam());
    }

    bool vietnamese() const { return GetParam() == l10n::Language::vietnamese; }

    // Loads a view with its initial properties and shows it in a new window of the given size. The
    // item gets the window's width, while its height is left to the view. A failed load is
    // reported here and returns null, so callers must assert on the result before using it.
    QQuickItem* inWindow(const char* view, const QVariantMap& properties, QSize size) {
        auto* item = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view)), properties));
        EXPECT_NE(item, nullptr) << view;
        if (!item)
            return nullptr;
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(size);
        // The visual parent is what puts the item in the window's scene; loading alone does not.
        item->setParentItem(window_->contentItem());
        item->setWidth(size.width());
        window_->show();
        // Waits for the window to be exposed, since the tests go on to render it and send it
        // pointer events.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return item;
    }

    // Reports a missing item by name without stopping the test, because a function that returns a
    // value cannot use ASSERT. Callers check for null themselves.
    QQuickItem* child(QQuickItem* root, const char* name) {
        auto* item = QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // The texts of the items right below parent that have one, in order.
    static QStringList texts(QQuickItem* parent) {
        QStringList out;
        for (QQuickItem* item : parent->childItems()) {
            // An item without a text property returns an invalid variant and is skipped, while an
            // empty text would still be listed.
            if (const QVariant text = item->property("text"); text.isValid())
                out << text.toString();
        }
        return out;
    }

    // The views hold a pointer to this data. Being declared before window_, it is destroyed after
    // the window.
    SpectrumData data_;
    std::unique_ptr<QQuickWindow> window_;
};

TEST_P(SpectrumViews, CutoffMarkSitsAtItsFractionAndItsLabelStaysInside) {
    // Half of the Nyquist frequency of 22000, so the mark belongs in the middle of the 300 px
    // picture, at 150, and its label 17 px higher at 133.
    data_.setAnalysis(analysis(44000, 11000));
    QQuickItem* view = inWindow("SpectrogramView",
                                {{QStringLiteral("source"), QVariant::fromValue(&data_)},
                                 {QStringLiteral("pictureHeight"), 300},
                                 {QStringLiteral("wide"), true}},
                                QSize(1000, 400));
    ASSERT_NE(view, nullptr);
    QQuickItem* cutoff = child(view, "spectrum-cutoff");
    QQuickItem* line = child(view, "spectrum-cutoff-line");
    QQuickItem* label = child(view, "spectrum-cutoff-label");
    ASSERT_TRUE(cutoff && line && label);
    EXPECT_TRUE(cutoff->isVisible());
    // The line item has a height of its own, so its centre is compared and not its top edge.
    EXPECT_DOUBLE_EQ(line->y() + line->height() / 2, 150) << "(1 - 0.5) x 300";
    EXPECT_DOUBLE_EQ(label->y(), 133) << "above the line";
    EXPECT_EQ(QmlHarness::find(view, qs("spectrum-cutoff-label"))
                  ->findChildren<QQuickItem*>()
                  .value(0)
                  ->property("text")
                  .toString(),
              vietnamese() ? qs("Vách cắt 11 kHz") : qs("Cut-off 11 kHz"));

    // Close to the top: the label goes below the line.
    data_.setAnalysis(analysis(44100, 21500));
    const double y = (1 - 21500 / 22050.0) * 300;
    // The mark now sits about 7.5 px from the top, where a label 17 px higher would leave the
    // picture. The view was not reloaded, so this also shows that its bindings follow new data.
    EXPECT_NEAR(line->y() + line->height() / 2, y, 1e-9);
    EXPECT_NEAR(label->y(), y + 3, 1e-9);

    // No mark while loading, nor once the cut-off reaches the Nyquist frequency.
    data_.setLoading(true);
    EXPECT_FALSE(cutoff->isVisible());
    EXPECT_TRUE(child(view, "spectrum-loading")->isVisible());
    data_.setLoading(false);
    EXPECT_TRUE(cutoff->isVisible());
    // At 22050 of 22050 the fraction is 1: there is no cut-off to point at.
    data_.setAnalysis(analysis(44100, 22050));
    EXPECT_FALSE(cutoff->isVisible());
}

TEST_P(SpectrumViews, AxisLabelsFollowTheRateAndVanishWithoutOne) {
    data_.setAnalysis(analysis(44100, 16000));
    QQuickItem* view = inWindow("SpectrogramView",
                                {{QStringLiteral("source"), QVariant::fromValue(&data_)},
                                 {QStringLiteral("pictureHeight"), 200}},
                                QSize(700, 300));
    ASSERT_NE(view, nullptr);
    QQuickItem* area = child(view, "spectrum-area");
    ASSERT_NE(area, nullptr);
    // Finds the frequency labels by their place, since they hang to the left of the area at a
    // negative x. The list is collected anew on each call, because a change of rate can replace
    // the items.
    const auto axisLabels = [&] {
        QList<QQuickItem*> out;
        for (QQuickItem* item : area->childItems()) {
            if (item->x() < 0)
                out << item;
        }
        return out;
    };
    QStringList shown;
    for (QQuickItem* label : axisLabels())
        shown << label->property("text").toString();
    EXPECT_EQ(shown, (QStringList{qs("22"), qs("20"), qs("15"), qs("10"), qs("5"), qs("0")}));
    // 22 kHz lies just under the 22.05 kHz top, about 0.45 px down, and the label starts 7 px
    // above that.
    EXPECT_DOUBLE_EQ(axisLabels().first()->y(), (1 - 22 / 22.05) * 200 - 7);

    data_.setAnalysis(analysis(0, 16000));
    // Polled and not checked at once, as the labels may go on a later turn of the event loop.
    EXPECT_TRUE(test::waitUntil([&] { return axisLabels().isEmpty(); })) << "no rate, no frequencies";
    // With a rate of 0 a position worked out as frequency / Nyquist would be 0 / 0. No item in the
    // view may end up with such a NaN.
    for (QQuickItem* item : view->findChildren<QQuickItem*>()) {
        EXPECT_FALSE(std::isnan(item->x()) || std::isnan(item->y())) << item->objectName().toStdString();
    }
    // Renders a frame, so that pending layout is done before the time labels are read.
    window_->grabWindow();
    // The labels are the quarters of 209.7 s with the fraction cut: 52.4, 104.9, 157.3 and the
    // end. They need the duration alone and so outlive the missing rate.
    EXPECT_EQ(texts(child(view, "spectrum-times")), (QStringList{qs("0:00"), qs("0:52"), qs("1:44"), qs("2:37"), qs("3:29")}));
}

TEST_P(SpectrumViews, PointerMovesRepaintOnlyTheReadout) {
    data_.setAnalysis(analysis(44100, 16000));
    const auto spectrogram = analysis(44100, 16000).spectrogram;
    data_.setPicture(spectrogramImage(*spectrogram));
    QQuickItem* view = inWindow("SpectrogramView",
                                {{QStringLiteral("source"), QVariant::fromValue(&data_)},
                                 {QStringLiteral("pictureHeight"), 300},
                                 {QStringLiteral("wide"), true}},
                                QSize(1000, 400));
    ASSERT_NE(view, nullptr);
    auto* picture = QmlHarness::find<SpectrogramPicture>(view, qs("spectrum-picture"));
    auto* line = QmlHarness::find<SpectrumDashedLine>(view, qs("spectrum-cutoff-line"));
    auto* legend = view->findChild<SpectrogramLegend*>();
    QQuickItem* readoutLayer = child(view, "spectrum-readout-layer");
    QQuickItem* readout = child(view, "spectrum-readout");
    ASSERT_TRUE(picture && line && legend && readoutLayer && readout);
    // The first frame makes the items paint once, and the counts taken after it are the baseline
    // for the rest of the test.
    window_->grabWindow();
    const int paints[] = {picture->paintCount(), line->paintCount(), legend->paintCount()};
    EXPECT_EQ(paints[0], 1);
    EXPECT_FALSE(readoutLayer->isVisible());

    QQuickItem* area = child(view, "spectrum-area");
    // Events are sent in window coordinates, so positions in the area are offset by its origin in
    // the scene.
    const QPointF origin = area->mapToScene(QPointF(0, 0));
    // A finger: its touch-down and every drag update move the read-out.
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, origin.toPoint() + QPoint(1, 1));
    // Waits until the press has shown the read-out; before it the layer was hidden.
    ASSERT_TRUE(test::waitUntil([&] { return readoutLayer->isVisible(); }));
    window_->grabWindow();
    const QString first = readout->property("text").toString();
    EXPECT_TRUE(first.startsWith(qs("0:00 · 22"))) << first.toStdString();
    // Renders after each move. Without a frame a needless repaint would stay pending and be missed
    // by the counts.
    for (int x = 100; x <= 900; x += 200) {
        QTest::mouseMove(window_.get(), (origin + QPointF(x - 34, 299)).toPoint());
        window_->grabWindow();
    }
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, (origin + QPointF(866, 299)).toPoint());
    EXPECT_TRUE(readoutLayer->isVisible()) << "the drag's end keeps the read-out";
    const QString last = readout->property("text").toString();
    EXPECT_NE(last, first);
    // The drag ended at y = 299 of 300, in the bottom row, whose bytes are 0 and read as -120 dB.
    EXPECT_TRUE(last.endsWith(qs(" · −120 dB"))) << last.toStdString();
    // The counts match the baseline after five moves and their frames, so moving the read-out did
    // not dirty the layers beneath it.
    EXPECT_EQ(picture->paintCount(), paints[0]);
    EXPECT_EQ(line->paintCount(), paints[1]);
    EXPECT_EQ(legend->paintCount(), paints[2]);

    // Loading hides the read-out; a new picture repaints the picture alone.
    data_.setLoading(true);
    // The read-out hides without the pointer having moved.
    EXPECT_FALSE(readoutLayer->isVisible());
    data_.setLoading(false);
    data_.setPicture(spectrogramImage(*spectrogram));
    window_->grabWindow();
    // One more paint for the new picture, even though its pixels equal the old ones. The legend
    // does not depend on the picture and keeps its count.
    EXPECT_EQ(picture->paintCount(), paints[0] + 1);
    EXPECT_EQ(legend->paintCount(), paints[2]);
}

TEST_P(SpectrumViews, RailAndChartTogether) {
    // A rate of 48000 puts the end of the rail at 24 kHz, the one label that carries the unit.
    data_.setAnalysis(analysis(48000, 20000, {-30, -40, -50}));
    QQuickItem* rail = inWindow("SpectrumFrequencyRail",
                                {{QStringLiteral("source"), QVariant::fromValue(&data_)},
                                 {QStringLiteral("startInset"), 34},
                                 {QStringLiteral("endInset"), 58}},
                                QSize(600, 40));
    ASSERT_NE(rail, nullptr);
    QQuickItem* strip = child(rail, "spectrum-rail-strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(texts(strip),
              (QStringList{qs("0"), qs("5"), qs("10"), qs("15"), qs("20"), qs("24 kHz")}));
    // Checks the two end labels, which would stick out by half their width if they were centred on
    // their ticks.
    for (QQuickItem* label : strip->childItems()) {
        const QString text = label->property("text").toString();
        if (text == qs("0")) {
            EXPECT_DOUBLE_EQ(label->x(), 0) << "the first starts at the strip's start";
        }
        if (text == qs("24 kHz")) {
            EXPECT_DOUBLE_EQ(label->x() + label->width(), strip->width()) << "the last ends there";
        }
    }

    // Placed in the rail's window, so that grabbing that window paints the chart as well. The
    // local pointer destroys it before the fixture's window goes.
    auto chart = std::make_unique<LtasChart>();
    chart->setParentItem(window_->contentItem());
    chart->setSize(QSizeF(500, 90));
    chart->setSource(&data_);
    window_->grabWindow();
    const int paints = chart->paintCount();
    EXPECT_GE(paints, 1);
    // The same list again, or a new picture: nothing to repaint.
    data_.setFacts(data_.facts());
    data_.setPicture(QImage(2, 2, QImage::Format_RGBA8888));
    window_->grabWindow();
    EXPECT_EQ(chart->paintCount(), paints);
    // Another list with the same values repaints.
    QualityFacts facts = data_.facts();
    // Equal numbers in a new buffer. The chart compares lists by identity, so this costs one
    // repaint.
    facts.ltas = QList<double>{-30, -40, -50};
    data_.setFacts(facts);
    window_->grabWindow();
    EXPECT_EQ(chart->paintCount(), paints + 1);
    // The line width belongs to the look as well, so changing it repaints once more with the list
    // unchanged.
    chart->setLineWidth(1.25);
    window_->grabWindow();
    EXPECT_EQ(chart->paintCount(), paints + 2);
}

TEST_P(SpectrumViews, VerdictHeadSpeaksTheLanguageInTheVerdictsColour) {
    LosslessAnalysis a = analysis(96000, 22000);
    a.verdict = LosslessVerdict::upsampledHires;
    a.confidence = LosslessConfidence::high;
    a.estimatedSourceRate = 48000;
    data_.setAnalysis(a);
    // Loaded from text because the head needs a VerdictView beside it. The data goes in through a
    // required property, which must be given at creation.
    auto* root = qobject_cast<QQuickItem*>(qml.loadText(
        "import QtQuick\nimport Lumora\n"
        "Item { width: 400; height: 80\n"
        "    required property SpectrumData spectrum\n"
        "    VerdictView { id: verdict; objectName: \"verdict\"; source: spectrum }\n"
        "    VerdictHead { width: 400; verdict: verdict }\n"
        "}",
        {{QStringLiteral("spectrum"), QVariant::fromValue(&data_)}}));
    ASSERT_NE(root, nullptr);
    QObject* title = QmlHarness::find(root, qs("verdict-title"));
    QObject* sub = QmlHarness::find(root, qs("verdict-sub"));
    ASSERT_TRUE(title && sub);
    EXPECT_EQ(title->property("text").toString(),
              vietnamese() ? qs("Có dấu hiệu hi-res giả") : qs("Signs of fake hi-res"));
    EXPECT_EQ(sub->property("text").toString(),
              vietnamese() ? qs("Nâng từ 48 kHz · tin cậy cao")
                           : qs("Up-sampled from 48 kHz · high confidence"));
    QObject* verdict = QmlHarness::find(root, qs("verdict"));
    // Compared with the theme's own accent and not a literal, so the test holds when the palette
    // changes.
    EXPECT_EQ(verdict->property("color").value<QColor>(),
              services().get<ui::Theme>().colors().accent);
    EXPECT_EQ(verdict->property("kind").toString(), qs("suspicious"));

    // Another language re-reads the texts.
    services().get<l10n::LanguageController>().setLanguage(
        vietnamese() ? l10n::Language::english : l10n::Language::vietnamese);
    EXPECT_EQ(title->property("text").toString(),
              vietnamese() ? qs("Signs of fake hi-res") : qs("Có dấu hiệu hi-res giả"));
}

// Runs each of the suite's tests once per language, with GetParam() giving the language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SpectrumViews,
                         ::testing::Values(l10n::Language::english, l10n::Language::vietnamese));

}  // namespace
}  // namespace lumora::quality
