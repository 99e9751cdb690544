#pragma once

#include "audio/loudness/loudness_runner.h"
#include "domain/async.h"
#include "domain/loudness.h"

#include <QList>

namespace lumora::audio {

// What the loudness queue needs of the library database.
class LoudnessRepository {
public:
    virtual ~LoudnessRepository() = default;

    // Tracks without any ReplayGain gain, of a measurable codec and not yet settled, in
    // library order.
    virtual void pending(QObject* receiver, Reply<QList<LoudnessCandidate>> done) = 0;
    // Stores the measurement; sets the measured gains unless the track's gain came from
    // its tags, and recomputes the album's.
    virtual void saveMeasured(const QString& trackId, const LoudnessMeasure& measure,
                              QObject* receiver, Reply<void> done) = 0;
    virtual void saveStatus(const QString& trackId, LoudnessStatus status, QObject* receiver,
                            Reply<void> done) = 0;
};

}  // namespace lumora::audio
