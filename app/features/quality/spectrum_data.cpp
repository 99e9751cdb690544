/*
 * Stores one track's spectrum state, with each setter updating its fields before emitting the
 * shared changed signal.
 */
#include "features/quality/spectrum_data.h"

namespace lumora::quality {

SpectrumData::SpectrumData(QObject* parent) : QObject(parent) {}

void SpectrumData::setFacts(QualityFacts facts) {
    facts_ = std::move(facts);
    emit changed();
}

// All three fields are replaced before the single signal, so views don't read facts of one
// analysis with another's duration.
void SpectrumData::setAnalysis(const LosslessAnalysis& analysis) {
    facts_ = QualityFacts::fromAnalysis(analysis);
    durationSeconds_ = analysis.durationSeconds;
    spectrogram_ = analysis.spectrogram;
    emit changed();
}

void SpectrumData::setPicture(QImage picture) {
    picture_ = std::move(picture);
    emit changed();
}

void SpectrumData::setLoading(bool loading) {
    if (loading_ == loading)
        return;
    loading_ = loading;
    emit changed();
}

}  // namespace lumora::quality
