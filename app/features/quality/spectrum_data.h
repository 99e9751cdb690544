#pragma once

#include "features/quality/quality_facts.h"

#include <QImage>
#include <QObject>

#include <memory>

namespace lumora::quality {

// One track's spectrum as the views draw it (QML: SpectrumData): the facts of its check,
// the fresh analysis's duration and spectrogram, and the picture made from it. Filled
// in C++ by the page that owns it; every change tells the views at once.
class SpectrumData : public QObject {
    Q_OBJECT
    Q_PROPERTY(QImage picture READ picture NOTIFY changed FINAL)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(int sampleRate READ sampleRate NOTIFY changed FINAL)
    Q_PROPERTY(double durationSeconds READ durationSeconds NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCutoff READ hasCutoff NOTIFY changed FINAL)
    // The cut-off over the Nyquist frequency; 0 without a cut-off.
    Q_PROPERTY(double cutoffFraction READ cutoffFraction NOTIFY changed FINAL)
    // The average spectrum holds at least two levels to draw.
    Q_PROPERTY(bool hasLtas READ hasLtas NOTIFY changed FINAL)
    // The facts carry an average spectrum, whatever its length.
    Q_PROPERTY(bool ltasPresent READ ltasPresent NOTIFY changed FINAL)

public:
    explicit SpectrumData(QObject* parent = nullptr);

    const QualityFacts& facts() const noexcept { return facts_; }
    void setFacts(QualityFacts facts);
    // The facts, duration and spectrogram of a fresh analysis; the picture stays until
    // setPicture.
    void setAnalysis(const LosslessAnalysis& analysis);
    const LosslessSpectrogram* spectrogram() const noexcept { return spectrogram_.get(); }
    void setPicture(QImage picture);
    void setLoading(bool loading);

    QImage picture() const { return picture_; }
    bool hasPicture() const noexcept { return !picture_.isNull(); }
    bool loading() const noexcept { return loading_; }
    int sampleRate() const noexcept { return facts_.sampleRate; }
    double durationSeconds() const noexcept { return durationSeconds_; }
    bool hasCutoff() const noexcept { return facts_.hasCutoff(); }
    double cutoffFraction() const noexcept { return facts_.cutoffFraction().value_or(0.0); }
    bool hasLtas() const noexcept { return facts_.ltas && facts_.ltas->size() >= 2; }
    bool ltasPresent() const noexcept { return facts_.ltas.has_value(); }

signals:
    void changed();

private:
    QualityFacts facts_;
    double durationSeconds_ = 0;
    std::shared_ptr<const LosslessSpectrogram> spectrogram_;
    QImage picture_;
    bool loading_ = false;
};

}  // namespace lumora::quality
