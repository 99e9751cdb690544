/*
 * Composes the quality card's texts, button and progress from the queue's state and the library's
 * counts. An active queue takes the card over; otherwise the cases are tested in turn and the
 * first that fits returns the finished view. Nothing is kept between calls, and the current time
 * comes in with the input.
 */
#include "features/quality/progress_card.h"

#include "l10n/date_format.h"
#include "ui/formats/quality_eta.h"

#include <QStringList>

#include <algorithm>

namespace lumora::quality {

namespace {

// A total of zero gives 0 instead of a division by zero, and counts beyond the total stop at 1.
double fraction(int part, int whole) {
    return whole > 0 ? std::clamp(static_cast<double>(part) / whole, 0.0, 1.0) : 0.0;
}

ProgressCardView runningCard(const l10n::AppLocalizations& texts,
                             const audio::QualityQueueState& queue) {
    // Failed tracks count as processed, so the bar can reach its end: 3 done and 1 failed of 10
    // show 4 and a progress of 0.4.
    const int processed = queue.done + queue.failed;
    ProgressCardView view;
    view.main = texts.text("quality.card.running")
                    .arg(QString::number(processed), QString::number(queue.total));
    if (queue.eta)
        view.main += QStringLiteral(" · ") + ui::qualityEtaText(texts, *queue.eta);
    if (queue.failed > 0)
        view.sub = texts.count("quality.card.failed", queue.failed);
    const bool paused = queue.status == audio::QualityQueueStatus::paused;
    view.button = paused ? ProgressCardButton::resume : ProgressCardButton::pause;
    view.buttonText = texts.text(paused ? "quality.card.resume" : "quality.card.pause");
    view.progress = fraction(processed, queue.total);
    return view;
}

}  // namespace

ProgressCardView progressCardView(const l10n::AppLocalizations& texts,
                                  const ProgressCardInput& input) {
    // Tested before the counts and the analyzer, so a running or paused queue shows even while the
    // counts are absent.
    if (input.queue.status != audio::QualityQueueStatus::idle)
        return runningCard(texts, input.queue);
    // Without counts there is nothing to state yet, and the card stays at its default view.
    if (!input.stats)
        return {};
    ProgressCardView view;
    if (!input.analyzerAvailable) {
        view.main = texts.text("quality.card.unavailable");
        return view;
    }
    const QualityScopeStats& stats = *input.stats;
    if (stats.total == 0) {
        view.main = texts.text("quality.card.nothing");
        return view;
    }
    // Not a single track was tried so far. One failure is enough to leave this case, since the
    // failed count then has to be shown.
    if (stats.checked == 0 && stats.failed == 0) {
        view.main = texts.count("quality.card.willCheck", stats.total);
        view.button = ProgressCardButton::start;
        view.buttonText = texts.text("quality.card.start");
        return view;
    }
    view.main = texts.count("quality.card.checked", stats.total).arg(stats.checked);
    QStringList sub;
    if (stats.lastCheckedAt)
        sub << texts.text("quality.card.lastChecked")
                   .arg(qualityWhenText(texts, stats.lastCheckedAt->dateTime(), input.now));
    // Tracks whose analysis failed were tried: they are told apart, not new; "Check again"
    // tries them once more.
    if (stats.failed > 0)
        sub << texts.count("quality.card.failed", stats.failed);
    // Of 10 tracks with 6 checked and 1 failed, 3 are new. The progress further down counts the
    // checked ones only and is 0.6, unlike that of a running queue.
    const int fresh = stats.total - stats.checked - stats.failed;
    // Below 1 rather than equal to 0, so counts that add up to more than the total also end here.
    if (fresh < 1) {
        view.sub = sub.join(QStringLiteral(" · "));
        view.button = ProgressCardButton::recheck;
        view.buttonText = texts.text("quality.card.again");
        // Full even when some tracks failed: 8 checked and 2 failed of 10 leave nothing new to do.
        view.progress = 1;
        return view;
    }
    sub << texts.count("quality.card.newSongs", fresh);
    view.sub = sub.join(QStringLiteral(" · "));
    view.button = ProgressCardButton::startNew;
    view.buttonText = texts.text("quality.card.startNew").arg(fresh);
    view.progress = fraction(stats.checked, stats.total);
    return view;
}

QString qualityWhenText(const l10n::AppLocalizations& texts, const QDateTime& when,
                        const QDateTime& now) {
    // Both times are made local before their dates are compared, as the day may differ between
    // time zones.
    const QDateTime localWhen = when.toLocalTime();
    const qint64 ms = localWhen.toMSecsSinceEpoch();
    const QString clock = l10n::formatDateSkeleton(ms, u"Hm", texts.language());
    // Calendar days, not 24-hour spans: a day that loses an hour still counts as one.
    const qint64 days = localWhen.date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return texts.text("quality.when.today").arg(clock);
    // 23:50 seen at 00:10 is yesterday, though only 20 minutes have passed.
    if (days == 1)
        return texts.text("quality.when.yesterday").arg(clock);
    // Older times get month and day before the clock, and so does a time on a later day than now,
    // where the difference is negative.
    return l10n::formatDateSkeleton(ms, u"Md", texts.language()) + QLatin1Char(' ') + clock;
}

}  // namespace lumora::quality
