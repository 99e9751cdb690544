/*
 * Turns listening durations, play counts and timeline buckets into the numbers and localized texts
 * the statistics page shows. A duration is rounded to minutes in durationParts, split into unit
 * and value pairs by listenedSegments and joined by formatListened, which the chart's tooltips use
 * as well. buildTimelineView walks the buckets once, filling parallel lists of minutes, axis
 * labels and tooltips while it gathers the average and finds the running bucket. Nothing is kept
 * between calls; the language and the current time come in as arguments.
 */
#include "features/stats/stats_format.h"

#include "features/stats/stats_period.h"
#include "l10n/date_format.h"
#include "l10n/number_format.h"

#include <QDate>

#include <cmath>

namespace lumora::stats {

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Duration counts whole microseconds, so a value below this one is zero or negative.
constexpr Duration kOneMicro{1};

QDate timelineDateOf(const Instant& t) {
    // Buckets are named by the local date; the UTC date could be the day before or after.
    return t.dateTime().toLocalTime().date();
}

QString weekdayName(const l10n::AppLocalizations& l10n, const QDate& date) {
    const QStringList names = l10n.text("stats.weekdays").split(QLatin1Char(','));
    // Qt numbers Monday 1 to Sunday 7, so the comma-separated names must start with Monday. An
    // invalid date gives 0, hence index -1 and a null string.
    const int index = date.dayOfWeek() - 1;
    return index >= 0 && index < names.size() ? names[index] : QString();
}

QString bucketName(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                   const Instant& start) {
    const QDate date = timelineDateOf(start);
    switch (kind) {
        case StatsRangeKind::week:
            return weekdayName(l10n, date);
        case StatsRangeKind::month:
            return l10n::formatDatePattern(start.msecs(),
                                           l10n.isVietnamese() ? QStringLiteral("d/M")
                                                               : QStringLiteral("MMM d"),
                                           l10n.language());
        case StatsRangeKind::year:
            return capitalizeFirst(
                l10n::formatDatePattern(start.msecs(), QStringLiteral("MMMM"), l10n.language()));
        case StatsRangeKind::all:
            break;
    }
    return QString::number(date.year());
}

QString axisLabel(const l10n::AppLocalizations& l10n, StatsRangeKind kind, const QDate& date,
                  qsizetype fromLast, qsizetype step) {
    switch (kind) {
        case StatsRangeKind::week:
            return weekdayName(l10n, date);
        case StatsRangeKind::month: {
            const int day = date.day();
            // A 31-day month is labelled at 1, 5, 10, 15, 20, 25 and 30. Other days get a null
            // string, which keeps the labels aligned with the bars.
            const bool labelled = day == 1 || (day % 5 == 0 && day <= 30);
            return labelled ? QString::number(day) : QString();
        }
        case StatsRangeKind::year:
            return QString::number(date.month());
        case StatsRangeKind::all:
            break;
    }
    // Counting from the end means the newest year is always labelled. With 14 buckets the step is
    // 3, so those at 0, 3, 6, 9 and 12 from the last get a year.
    return fromLast % step == 0 ? QString::number(date.year()) : QString();
}

// Must agree with the bucket size StatsPageModel::load asks the repository for, because
// buildTimelineView finds a bucket's end with it.
StatsBucket bucketOfKind(StatsRangeKind kind) {
    switch (kind) {
        case StatsRangeKind::week:
        case StatsRangeKind::month:
            return StatsBucket::day;
        case StatsRangeKind::year:
            return StatsBucket::month;
        case StatsRangeKind::all:
            break;
    }
    return StatsBucket::year;
}

const char* timelineTitleId(StatsRangeKind kind) {
    switch (kind) {
        case StatsRangeKind::week:
        case StatsRangeKind::month:
            return "stats.timeline.day";
        case StatsRangeKind::year:
            return "stats.timeline.month";
        case StatsRangeKind::all:
            break;
    }
    return "stats.timeline.year";
}

const char* averageLabelId(StatsRangeKind kind) {
    switch (kind) {
        case StatsRangeKind::week:
        case StatsRangeKind::month:
            return "stats.average.day";
        case StatsRangeKind::year:
            return "stats.average.month";
        case StatsRangeKind::all:
            break;
    }
    return "stats.average.year";
}

}  // namespace

DurationParts durationParts(Duration d) {
    const long long wholeSeconds = duration_cast<seconds>(d).count();
    // Rounding comes before the split into hours, so the minutes stay below 60: 59 min 30 s
    // becomes 60 minutes, that is 1 h and 0 min. 89 s gives 1 minute, 90 s gives 2.
    auto total = static_cast<long long>(std::llround(static_cast<double>(wholeSeconds) / 60.0));
    // Tests d itself and not the whole seconds, so even half a second counts as one minute.
    if (total == 0 && d > Duration::zero())
        total = 1;
    return {total / 60, static_cast<int>(total % 60)};
}

QList<std::pair<QString, QString>> listenedSegments(const l10n::AppLocalizations& l10n,
                                                    Duration d) {
    const DurationParts parts = durationParts(d);
    const QString minutesUnit = l10n.text("stats.unit.minutes");
    if (parts.hours == 0)
        return {{minutesUnit, QString::number(parts.minutes)}};
    QList<std::pair<QString, QString>> segments{
        {l10n.text("stats.unit.hours"), l10n::groupedNumber(parts.hours, l10n.language())}};
    // After hours the minutes take two digits, and a round hour has no minutes segment: 65 minutes
    // give "1" and "05", 120 minutes only "2".
    if (parts.minutes > 0)
        segments.append({minutesUnit, QStringLiteral("%1").arg(parts.minutes, 2, 10, QLatin1Char('0'))});
    return segments;
}

QString formatListened(const l10n::AppLocalizations& l10n, Duration d) {
    QStringList pieces;
    for (const auto& [unit, value] : listenedSegments(l10n, d))
        pieces.append(value + QLatin1Char(' ') + unit);
    return pieces.join(QLatin1Char(' '));
}

QString playsText(const l10n::AppLocalizations& l10n, long long plays) {
    return l10n::countText(l10n, "stats.plays", plays);
}

QString formatListenedAndPlays(const l10n::AppLocalizations& l10n, Duration listened,
                               long long plays) {
    if (listened < kOneMicro)
        return playsText(l10n, plays);
    return formatListened(l10n, listened) + QStringLiteral(" · ") + playsText(l10n, plays);
}

std::optional<int> deltaPercent(Duration current, Duration previous) {
    if (previous < kOneMicro)
        return std::nullopt;
    const long long p = duration_cast<milliseconds>(previous).count();
    // Under a whole millisecond there is nothing to divide by.
    if (p == 0)
        return std::nullopt;
    const long long c = duration_cast<milliseconds>(current).count();
    // 90 minutes after 60 give 50, and nothing after 60 minutes gives -100. Values are rounded to
    // whole percent, so a small change can come out as 0.
    return static_cast<int>(std::lround(static_cast<double>((c - p) * 100) / static_cast<double>(p)));
}

std::optional<int> peakHour(std::span<const Duration> hours) {
    std::optional<int> peak;
    for (size_t i = 0; i < hours.size(); ++i) {
        if (hours[i] < kOneMicro)
            continue;
        // Strictly greater, so an equal later hour does not replace the peak: 0, 5, 9 and 9
        // minutes give index 2.
        if (!peak || hours[i] > hours[static_cast<size_t>(*peak)])
            peak = static_cast<int>(i);
    }
    return peak;
}

MarkedText splitAtMarker(const QString& text) {
    const qsizetype at = text.indexOf(QChar(u'\0'));
    if (at < 0)
        return {text, {}};
    // With markers between a, b and c, the result is "a" before and "bc" after. Text without a
    // marker goes wholly into the first part.
    QString after = text.mid(at + 1);
    after.remove(QChar(u'\0'));
    return {text.left(at), after};
}

StatsTimelineView buildTimelineView(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                                    QList<TimelineBucket> buckets, const QDateTime& now) {
    if (kind == StatsRangeKind::all) {
        qsizetype first = 0;
        // Drops only the leading empty years; empty years between used ones stay as gaps. The
        // bound on first keeps the last bucket even when all are empty, and leaves an empty list
        // alone.
        while (first + 1 < buckets.size() && buckets[first].listened.count() == 0 &&
               buckets[first].plays == 0)
            ++first;
        buckets.remove(0, first);
    }
    const StatsBucket bucket = bucketOfKind(kind);
    const qsizetype n = buckets.size();
    // A sixth of the count, rounded up: 6 buckets give 1, 7 give 2 and 13 give 3. The lower bound
    // keeps the step a valid divisor.
    const qsizetype step = std::clamp<qsizetype>((n + 5) / 6, 1, 1000);
    const Instant nowInstant = Instant::fromDateTime(now);

    StatsTimelineView view;
    view.title = l10n.text(timelineTitleId(kind));
    QString label = l10n.text(averageLabelId(kind));
    // The placeholder becomes a U+0000 marker so that splitAtMarker can later cut the label around
    // the average.
    label.replace(QStringLiteral("%1"), QString(QChar(u'\0')));
    view.averageLabel = label;

    Duration begunSum{0};
    long long begun = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const TimelineBucket& b = buckets[i];
        const Duration listened = b.listened;
        view.minutes.append(static_cast<double>(duration_cast<seconds>(listened).count()) / 60.0);
        view.axisLabels.append(axisLabel(l10n, kind, timelineDateOf(b.start), n - 1 - i, step));
        view.tooltips.append(bucketName(l10n, kind, b.start) + QStringLiteral(" · ") +
                             formatListened(l10n, listened));
        // Buckets that start in the future are left out of the average, while the running one
        // counts in full. On the third day of a week, 90 minutes average to 30.
        if (!(b.start > nowInstant)) {
            begunSum += listened;
            ++begun;
            // A begun bucket whose successor starts after now is the one containing now. In a past
            // period there is none, and currentIndex stays -1.
            if (bucketNext(b.start, bucket) > nowInstant)
                view.currentIndex = static_cast<int>(i);
        }
    }
    view.average = begun > 0 ? Duration(begunSum.count() / begun) : Duration::zero();
    return view;
}

}  // namespace lumora::stats
