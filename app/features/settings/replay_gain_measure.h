#pragma once

#include "audio/loudness/loudness_queue.h"
#include "domain/loudness.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

namespace lumora::settings_views {

// What the idle library block says of the tracks without a gain: none left, only
// measurable ones, only unmeasurable ones, or both; "not available" in place of all of
// them once the queue found it cannot measure.
QString replayGainBreakdownText(const l10n::AppLocalizations& texts,
                                const LoudnessBreakdown& breakdown, bool unavailable);

// "Measure 1,234 tracks" / "Đo 1.234 bài".
QString replayGainStartText(const l10n::AppLocalizations& texts, int pending);

// "Measuring 6 / 10", with the time left while running and known.
QString replayGainProgressText(const l10n::AppLocalizations& texts,
                               const audio::LoudnessQueueState& state);

// The line of tracks that could not be read in this run; empty when there are none.
QString replayGainFailedText(const l10n::AppLocalizations& texts, int failed);

// A button keeps beside its text only where both fit: a window of at least 340 px and
// text scaled by at most 1.3.
bool replayGainButtonBeside(double windowWidth, double textScale) noexcept;

// What the measurement block shows, decided from the breakdown (none until it arrives)
// and the queue's state.
struct ReplayGainMeasureView {
    enum class Face { empty, idle, running, paused };

    Face face = Face::empty;
    QString text;          // empty library, breakdown, or progress line
    QString currentTitle;  // running or paused, when the queue names one
    QString failedLine;    // running or paused, when a track failed
    QString buttonText;    // start, pause or resume; empty for no button
    double progress = 0;   // the run's share done, 0..1
    QString hint;          // empty for an empty library

    friend bool operator==(const ReplayGainMeasureView&, const ReplayGainMeasureView&) = default;
};

ReplayGainMeasureView replayGainMeasureView(const l10n::AppLocalizations& texts,
                                            const std::optional<LoudnessBreakdown>& breakdown,
                                            const audio::LoudnessQueueState& state);

}  // namespace lumora::settings_views
