#pragma once

#include "audio/analysis/quality_check_queue.h"
#include "domain/quality.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora::quality {

// The one action the progress card offers.
enum class ProgressCardButton { none, pause, resume, start, startNew, recheck };

// What the progress card shows: its texts, its button and the bar's value.
struct ProgressCardView {
    QString main;
    QString sub;
    ProgressCardButton button = ProgressCardButton::none;
    QString buttonText;
    double progress = 0;

    friend bool operator==(const ProgressCardView&, const ProgressCardView&) = default;
};

struct ProgressCardInput {
    audio::QualityQueueState queue;
    // Of the page's scope; none before the first load.
    std::optional<QualityScopeStats> stats;
    bool analyzerAvailable = false;
    QDateTime now;
};

// The card for the queue's state and the page's scope: a run (whichever scope it covers)
// first, then what is left to check in the scope.
ProgressCardView progressCardView(const l10n::AppLocalizations& texts,
                                  const ProgressCardInput& input);

// When the last check was, by local calendar days: "today 14:05", "yesterday 23:50",
// else the locale's month and day before the clock.
QString qualityWhenText(const l10n::AppLocalizations& texts, const QDateTime& when,
                        const QDateTime& now);

}  // namespace lumora::quality
