/*
 * Computes the label texts and positions around a spectrogram from a SpectrumData source, the wide
 * flag and the language. Labels are not cached: a change of one of these three inputs, or of the
 * source's contents, emits changed, and bound views then read the lists again. The language is
 * taken from the app's controller once QML has completed the object, and followed from there. Tick
 * choice and pixel placement are left to the shared spectrum geometry functions.
 */
#include "features/quality/spectrogram_labels.h"

#include "core/service_container.h"
#include "features/quality/quality_text.h"
#include "features/quality/spectrum_data.h"
#include "features/quality/spectrum_geometry.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <algorithm>

namespace lumora::quality {

SpectrogramLabels::SpectrogramLabels(QObject* parent) : QObject(parent) {}

void SpectrogramLabels::setSource(SpectrumData* source) {
    if (source_ == source)
        return;
    // The old source must be cut off first, or its changes would still refresh these labels. On
    // the first call the handle is empty and this does nothing.
    disconnect(sourceChanged_);
    source_ = source;
    if (source)
        sourceChanged_ = connect(source, &SpectrumData::changed, this, &SpectrogramLabels::changed);
    emit sourceChanged();
    emit changed();
}

void SpectrogramLabels::setWide(bool wide) {
    if (wide_ == wide)
        return;
    wide_ = wide;
    emit wideChanged();
    // The axis and cut-off texts depend on the width too, and they are notified through changed,
    // not wideChanged.
    emit changed();
}

void SpectrogramLabels::setLanguage(l10n::Language language) {
    if (language_ == language)
        return;
    language_ = language;
    emit changed();
}

void SpectrogramLabels::componentComplete() {
    ui::AppContext* context = ui::AppContext::of(this);
    // Without an app context the language stays as it was, English by default.
    if (!context)
        return;
    auto& controller = context->services().get<l10n::LanguageController>();
    setLanguage(controller.localizations().language());
    connect(&controller, &l10n::LanguageController::languageChanged, this,
            [this, &controller] { setLanguage(controller.localizations().language()); });
}

// Half the sample rate in kHz: 44100 gives 22.05, and no source gives 0.
double SpectrogramLabels::nyquistKhz() const {
    return source_ ? source_->sampleRate() / 2.0 / 1000.0 : 0.0;
}

QVariantList SpectrogramLabels::axisLabels() const {
    const QualityNumbers numbers(language_);
    const double n = nyquistKhz();
    QVariantList labels;
    for (const double tick : spectrumAxisTicks(n)) {
        const QString text = wide_ && tick == 0 ? QStringLiteral("0 kHz")
                                                : numbers.khzNumber(tick * 1000);
        // Fractions count from the top, where the Nyquist frequency lies: tick 0 gives 1, the
        // bottom edge.
        labels << QVariantMap{{QStringLiteral("text"), text},
                              {QStringLiteral("fraction"), 1 - tick / n}};
    }
    return labels;
}

// Seven labels from 0 dB down to −120 in steps of 20; they use no state, which the CONSTANT
// property relies on.
QStringList SpectrogramLabels::levelLabels() const {
    QStringList labels{QStringLiteral("0 dB")};
    for (int db = 20; db <= 120; db += 20)
        labels << QChar(0x2212) + QString::number(db);
    return labels;
}

QStringList SpectrogramLabels::timeLabels() const {
    const double duration = source_ ? source_->durationSeconds() : 0.0;
    QStringList labels;
    // Five labels at the quarters: 200 seconds give 0, 50, 100, 150 and 200. Without a source all
    // five show time 0.
    for (int i = 0; i <= 4; ++i)
        labels << formatSpectrumTime(duration * i / 4);
    return labels;
}

QString SpectrogramLabels::cutoffText() const {
    if (!source_ || !source_->hasCutoff())
        return {};
    const QString khz = QualityNumbers(language_).khzNumber(source_->facts().cutoffHz);
    return wide_ ? texts().text("quality.spectrum.cutoff").arg(khz)
                 : khz + QStringLiteral(" kHz");
}

QVariantList SpectrogramLabels::railLabels() const {
    const QualityNumbers numbers(language_);
    const double n = nyquistKhz();
    const QList<double> ticks = spectrumRailTicks(n);
    QVariantList labels;
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        QString text = numbers.khzNumber(ticks[i] * 1000);
        // Only the last tick carries the unit, which is why the loop runs by index.
        if (i == ticks.size() - 1)
            text += QStringLiteral(" kHz");
        // The clamp keeps a tick above the Nyquist frequency at the rail's end.
        labels << QVariantMap{{QStringLiteral("text"), text},
                              {QStringLiteral("fraction"), std::clamp(ticks[i] / n, 0.0, 1.0)}};
    }
    return labels;
}

QString SpectrogramLabels::readout(double x, double y, double width, double height) const {
    SpectrumReadoutSource source;
    // The spectrogram pointer is borrowed from the source for this call, and is null until an
    // analysis has been set.
    if (source_)
        source = {source_->durationSeconds(), source_->sampleRate(), source_->spectrogram()};
    const l10n::AppLocalizations t = texts();
    return spectrumReadoutText(t, source, QPointF(x, y), QSizeF(width, height));
}

double SpectrogramLabels::cutoffLabelTop(double lineY) const {
    return spectrumCutoffLabelTop(lineY);
}

double SpectrogramLabels::readoutLeft(double pointerX, double width, double bubbleWidth) const {
    return spectrumReadoutLeft(pointerX, width, bubbleWidth);
}

double SpectrogramLabels::railLabelLeft(double fraction, double width, double labelWidth) const {
    return spectrumRailLabelLeft(fraction, width, labelWidth);
}

}  // namespace lumora::quality
