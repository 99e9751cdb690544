#pragma once

#include "audio/analysis/analysis_library.h"
#include "audio/analysis/cancel_token.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <variant>

namespace lumora::audio {

// The precomputed meter frames of one file.
struct MeterTimeline {
    double framesPerSecond = 30;
    int bandCount = 48;
    int frameCount = 0;
    QByteArray bandLevels;    // frameCount * bandCount level bytes, frame after frame
    QByteArray frameRecords;  // 6 bytes a frame: peak L, peak R, RMS L, RMS R, clip bits, 0
    double floorDb = -90;

    // The frame for a playback position; constant time, called for every drawn frame.
    int frameAt(std::chrono::microseconds position) const noexcept;

    friend bool operator==(const MeterTimeline&, const MeterTimeline&) = default;
};

struct MeterTimelineLoaded {
    MeterTimeline timeline;
};
struct MeterTimelineFailed {
    QString message;
};
struct MeterTimelineUnsupported {};
struct MeterTimelineCancelled {};
struct MeterTimelineUnavailable {};

using MeterTimelineResult =
    std::variant<MeterTimelineLoaded, MeterTimelineFailed, MeterTimelineUnsupported,
                 MeterTimelineCancelled, MeterTimelineUnavailable>;
using MeterDone = std::function<void(MeterTimelineResult)>;

class MeterTimelineLoader {
public:
    virtual ~MeterTimelineLoader() = default;
    // Never fails; the outcome arrives on the UI thread while receiver lives.
    virtual void load(const QString& path, CancelToken& token, QObject* receiver,
                      MeterDone done) = 0;
};

class NativeMeterTimelineLoader final : public MeterTimelineLoader {
public:
    explicit NativeMeterTimelineLoader(
        QString libraryDirectory = AnalysisLibrary::defaultDirectory())
        : libraryDirectory_(std::move(libraryDirectory)) {}

    void load(const QString& path, CancelToken& token, QObject* receiver, MeterDone done) override;

private:
    QString libraryDirectory_;
};

}  // namespace lumora::audio
