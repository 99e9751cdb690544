/*
 * Turns loudness counts and the queue's state into the texts and view of the ReplayGain
 * measurement block. The functions keep no state, so equal input gives an equal view, which the
 * caller can compare to spot a change. replayGainMeasureView() picks the face first, then fills
 * its fields through the text functions; fields that a face does not use keep their defaults.
 */
#include "features/settings/replay_gain_measure.h"

#include "l10n/number_format.h"
#include "ui/formats/quality_eta.h"

#include <algorithm>

namespace lumora::settings_views {

using audio::LoudnessQueueStatus;

QString replayGainBreakdownText(const l10n::AppLocalizations& texts,
                                const LoudnessBreakdown& breakdown, bool unavailable) {
    if (unavailable)
        return texts.text("settingsView.rg.measure.unavailable");
    const int pending = breakdown.pending;
    const int rest = breakdown.rest;
    // This test has to come first: with both counts at zero the next branch would also match and
    // speak of 0 tracks. With 3 pending and 2 others the last branch is reached, where countText()
    // gets the sum 5 and arg() then fills in 3 and 2.
    if (pending + rest == 0)
        return texts.text("settingsView.rg.measure.every");
    if (rest == 0)
        return l10n::countText(texts, "settingsView.rg.measure.noTag", pending);
    if (pending == 0)
        return l10n::countText(texts, "settingsView.rg.measure.unmeasurable", rest);
    return l10n::countText(texts, "settingsView.rg.measure.mixed", pending + rest)
        .arg(l10n::groupedNumber(pending, texts.language()),
             l10n::groupedNumber(rest, texts.language()));
}

QString replayGainStartText(const l10n::AppLocalizations& texts, int pending) {
    return l10n::countText(texts, "settingsView.rg.measure.start", pending);
}

QString replayGainProgressText(const l10n::AppLocalizations& texts,
                               const audio::LoudnessQueueState& state) {
    // Failed and unsupported tracks count as handled too: 4 done, 1 failed and 1 unsupported of 10
    // read as 6 of 10.
    const int handled = state.done + state.failed + state.unsupported;
    QString line = texts.text("settingsView.rg.measure.progress")
                       .arg(l10n::groupedNumber(handled, texts.language()),
                            l10n::groupedNumber(state.total, texts.language()));
    // A paused run has no time left to speak of.
    if (state.eta && state.status != LoudnessQueueStatus::paused)
        line += QStringLiteral(" · ") + ui::qualityEtaText(texts, *state.eta);
    return line;
}

QString replayGainFailedText(const l10n::AppLocalizations& texts, int failed) {
    if (failed < 1)
        return {};
    return texts.text("settingsView.rg.measure.failed")
        .arg(l10n::groupedNumber(failed, texts.language()));
}

// Both limits are inclusive: 340 px at scale 1.3 keeps the button beside the text, while 339 px or
// a scale of 1.4 does not.
bool replayGainButtonBeside(double windowWidth, double textScale) noexcept {
    return windowWidth >= 340 && textScale <= 1.3;
}

ReplayGainMeasureView replayGainMeasureView(const l10n::AppLocalizations& texts,
                                            const std::optional<LoudnessBreakdown>& breakdown,
                                            const audio::LoudnessQueueState& state) {
    using Face = ReplayGainMeasureView::Face;
    ReplayGainMeasureView view;
    // Checked before the queue's state, so even a run under way shows the empty face until a
    // breakdown with tracks has arrived.
    if (!breakdown || breakdown->total == 0) {
        view.text = texts.text("settingsView.rg.measure.empty");
        return view;
    }
    view.hint = texts.text("settingsView.rg.measure.hint");
    if (state.status == LoudnessQueueStatus::idle) {
        view.face = Face::idle;
        view.text = replayGainBreakdownText(texts, *breakdown, state.unavailable);
        // Tracks that cannot be measured do not count here: with 0 pending and 5 others the text
        // is shown without a button.
        if (breakdown->pending > 0)
            view.buttonText = replayGainStartText(texts, breakdown->pending);
        return view;
    }
    const bool paused = state.status == LoudnessQueueStatus::paused;
    view.face = paused ? Face::paused : Face::running;
    view.text = replayGainProgressText(texts, state);
    view.currentTitle = state.currentTitle.value_or(QString());
    view.failedLine = replayGainFailedText(texts, state.failed);
    view.buttonText = texts.text(paused ? "settingsView.rg.measure.resume"
                                        : "settingsView.rg.measure.pause");
    // Keeps the share within the 0..1 that the view promises, even if the queue reports a value
    // just outside it.
    view.progress = std::clamp(state.progress(), 0.0, 1.0);
    return view;
}

}  // namespace lumora::settings_views
