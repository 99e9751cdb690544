#pragma once

#include "features/meters/meter_animator.h"
#include "l10n/app_localizations.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <utility>

namespace lumora::l10n {
class LanguageController;
}
namespace lumora::ui {
class Theme;
}

namespace lumora::meters {

// Whole-number readings as screen readers get them (halves away from zero): a peak
// level in dBFS within -60 .. 0, and a VU reading within -20 .. +3 (-20 at rest).
int meterDbInt(double db) noexcept;
int meterVuInt(double vu) noexcept;
// n in decimal, negative values with the minus sign U+2212.
QString meterSigned(int n);

// The rounded pair a style reads out: the peak levels or the VU readings, left and
// right; (0, 0) for the spectrum, whose label has no numbers.
using MeterReading = std::pair<int, int>;
MeterReading meterReading(MeterStyle style, const MeterAnimator& animator);
// What a screen reader says for the whole meter.
QString meterSemanticLabel(MeterStyle style, MeterReading reading,
                           const l10n::AppLocalizations& texts);

// Where the parts of the meter view go in a box of width × height: a centred square of
// side, holding the peak meter or the spectrum at the bottom under a smaller cover, or
// the two VU dials stacked 10 apart.
struct MeterLayout {
    double side = 0;
    double peakHeight = 0;
    double peakArtSide = 0;
    double spectrumHeight = 0;
    double spectrumArtSide = 0;
    double vuHeight = 0;

    friend bool operator==(const MeterLayout&, const MeterLayout&) = default;
};
// height < 0 or infinite: unbounded, the square takes the width.
MeterLayout meterLayout(double width, double height, double textScale);

// What the painters are made from; they are given new inputs only when one of these
// differs, so a theme or language change renews them once and nothing else does.
struct MeterPainterInputs {
    const MeterAnimator* animator = nullptr;
    QColor primary;
    QColor error;
    QColor textPrimary;
    QColor textSecondary;
    double textScale = 1.0;
    QString caption;
    l10n::Language language = l10n::Language::english;

    friend bool operator==(const MeterPainterInputs&, const MeterPainterInputs&) = default;
};

// The player's meter view (QML: PlayerMeterViewModel under PlayerMeterView): its layout,
// the painters' inputs and the label screen readers get, which changes only when the
// rounded reading does, not with every frame.
class PlayerMeterViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // A MeterStyle.
    Q_PROPERTY(int style READ styleIndex WRITE setStyleIndex NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool showsPeak READ showsPeak NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool showsVu READ showsVu NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool showsSpectrum READ showsSpectrum NOTIFY styleChanged FINAL)
    Q_PROPERTY(lumora::meters::MeterAnimator* animator READ animator WRITE setAnimator NOTIFY
                   animatorChanged FINAL)
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY
                   layoutChanged FINAL)
    Q_PROPERTY(qreal availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY
                   layoutChanged FINAL)

    Q_PROPERTY(qreal side READ side NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal peakHeight READ peakHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal peakArtSide READ peakArtSide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal spectrumHeight READ spectrumHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal spectrumArtSide READ spectrumArtSide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(qreal vuHeight READ vuHeight NOTIFY layoutChanged FINAL)

    Q_PROPERTY(QColor primary READ primary NOTIFY paintersChanged FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY paintersChanged FINAL)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY paintersChanged FINAL)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY paintersChanged FINAL)
    Q_PROPERTY(qreal textScale READ textScale NOTIFY paintersChanged FINAL)
    Q_PROPERTY(QString caption READ caption NOTIFY paintersChanged FINAL)
    // The interface language's name ("en", "vi"): the peak readout's number format.
    Q_PROPERTY(QString language READ language NOTIFY paintersChanged FINAL)

    Q_PROPERTY(QString semanticLabel READ semanticLabel NOTIFY semanticLabelChanged FINAL)

public:
    explicit PlayerMeterViewModel(QObject* parent = nullptr);
    ~PlayerMeterViewModel() override;

    // Follows the theme's colours, text scale and motion setting and the interface
    // language (either may be none). Done from the engine's container when QML creates
    // the model.
    void bind(ui::Theme* theme, l10n::LanguageController* language);

    MeterStyle style() const noexcept { return style_; }
    void setStyle(MeterStyle style);
    int styleIndex() const noexcept { return static_cast<int>(style_); }
    void setStyleIndex(int style);
    bool showsPeak() const noexcept { return style_ == MeterStyle::peak; }
    bool showsVu() const noexcept { return style_ == MeterStyle::vu; }
    bool showsSpectrum() const noexcept { return style_ == MeterStyle::spectrum; }

    MeterAnimator* animator() const noexcept { return animator_; }
    void setAnimator(MeterAnimator* animator);

    qreal availableWidth() const noexcept { return width_; }
    void setAvailableWidth(qreal width);
    qreal availableHeight() const noexcept { return height_; }
    void setAvailableHeight(qreal height);

    qreal side() const noexcept { return layout_.side; }
    qreal peakHeight() const noexcept { return layout_.peakHeight; }
    qreal peakArtSide() const noexcept { return layout_.peakArtSide; }
    qreal spectrumHeight() const noexcept { return layout_.spectrumHeight; }
    qreal spectrumArtSide() const noexcept { return layout_.spectrumArtSide; }
    qreal vuHeight() const noexcept { return layout_.vuHeight; }

    const MeterPainterInputs& painterInputs() const noexcept { return painters_; }
    // How many times the painters were given new inputs.
    int painterRenewals() const noexcept { return renewals_; }
    QColor primary() const { return painters_.primary; }
    QColor error() const { return painters_.error; }
    QColor textPrimary() const { return painters_.textPrimary; }
    QColor textSecondary() const { return painters_.textSecondary; }
    qreal textScale() const noexcept { return painters_.textScale; }
    QString caption() const { return painters_.caption; }
    QString language() const { return l10n::AppLocalizations(painters_.language).localeName(); }

    QString semanticLabel() const { return label_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void styleChanged();
    void animatorChanged();
    void layoutChanged();
    void paintersChanged();
    void semanticLabelChanged();

private:
    l10n::AppLocalizations texts() const noexcept;
    void syncPainters();
    void syncMotion();
    void relayout();
    void onFrame();
    void relabel();

    QPointer<ui::Theme> theme_;
    QPointer<l10n::LanguageController> language_;
    QPointer<MeterAnimator> animator_;
    QMetaObject::Connection frameConnection_;
    MeterStyle style_ = MeterStyle::spectrum;
    qreal width_ = 0;
    qreal height_ = 0;
    MeterLayout layout_;
    MeterPainterInputs painters_;
    int renewals_ = 0;
    MeterReading reading_{0, 0};
    QString label_;
};

}  // namespace lumora::meters
