/*
 * Captures the strings a QPainter draws, so that a test can compare texts and places instead of
 * pixels. A painter opened on the recorder asks it for its paint engine and sends its drawing
 * calls there; the nested engine appends text items to a list and lets shapes and pictures pass
 * without effect. The list grows in drawing order and is read back through the recorder. Nothing
 * here clears it, so a test that wants a fresh list needs a fresh recorder.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTextItem>

#include <vector>

namespace lumora::meters::test {

// A paint device that keeps the texts drawn on it, each with the point it was drawn at
// (left end of its baseline, in device coordinates); everything else it drops. Painting a
// painter into it shows what that painter wrote, whatever path its texts took.
class TextRecorder final : public QPaintDevice {
public:
    struct Drawn {
        QPointF at;
        QString text;
    };

    explicit TextRecorder(QSize size) : size_(size) {}

    QPaintEngine* paintEngine() const override { return &engine_; }
    // This is the engine's live list, not a copy: later painting adds to it, and the reference
    // ends with the recorder.
    const std::vector<Drawn>& drawn() const noexcept { return engine_.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                // The width in millimetres at 96 dots per inch: 25.4 / 96 is 254 / 960, so 960
                // pixels give 254 mm. It has to agree with the dpi metrics below. Integer division
                // drops the rest, so 200 pixels give 52.
                return size_.width() * 254 / 960;
            case PdmHeightMM:
                return size_.height() * 254 / 960;
            case PdmNumColors:
                return 0;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt reads this metric as the ratio times this scale, so the bare scale means a
                // ratio of 1, the same answer as the case above.
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine {
    public:
        // Declaring all features tells QPainter that it has nothing to emulate for this engine.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

        std::vector<Drawn> drawn;

        // QPainter takes false here as a failure to begin and would then draw nothing, so no text
        // would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawTextItem(const QPointF& at, const QTextItem& text) override {
            drawn.push_back({at, text.text()});
        }
        // drawPixmap must be overridden, being pure virtual. Several of the others have base
        // versions that pass the shape on to another drawing call; the empty bodies end each call
        // here.
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
    };

    QSize size_;
    // Mutable because paintEngine() is const in QPaintDevice and yet has to give out a pointer the
    // painter can change.
    mutable Engine engine_;
};

}  // namespace lumora::meters::test
