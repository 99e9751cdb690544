#pragma once

// How listening figures read: listened times, play counts, the change against the
// previous period, the peak hour and the timeline chart's values and texts.

#include "domain/statistics.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <span>
#include <utility>

namespace lumora::stats {

using Duration = std::chrono::microseconds;

struct DurationParts {
    long long hours = 0;
    int minutes = 0;

    friend bool operator==(const DurationParts&, const DurationParts&) = default;
};

// Whole minutes rounded half away from zero, a positive time never under one minute.
DurationParts durationParts(Duration d);

// (unit, value) pairs: ("min", "45"), or ("h", "1,234") and, with minutes, ("min", "05").
QList<std::pair<QString, QString>> listenedSegments(const l10n::AppLocalizations& l10n,
                                                    Duration d);
// "0 min", "1 h", "1 h 05 min", "12 giờ 30 phút".
QString formatListened(const l10n::AppLocalizations& l10n, Duration d);
// "1 play", "1,234 plays", "1.234 lượt".
QString playsText(const l10n::AppLocalizations& l10n, long long plays);
// "3 h 10 min · 42 plays", or the plays alone when nothing was timed.
QString formatListenedAndPlays(const l10n::AppLocalizations& l10n, Duration listened,
                               long long plays);

// The change in whole percent against the previous time; none when there is nothing
// (not even a whole millisecond) to compare with.
std::optional<int> deltaPercent(Duration current, Duration previous);

// The hour with the most listening, the earlier one on a tie; none when all are empty.
std::optional<int> peakHour(std::span<const Duration> hours);

// A template's text around its first U+0000 marker; further markers are dropped.
struct MarkedText {
    QString before;
    QString after;
};
MarkedText splitAtMarker(const QString& text);

struct StatsTimelineView {
    QList<double> minutes;
    QStringList axisLabels;  // a null string leaves the place empty
    QStringList tooltips;
    int currentIndex = -1;
    Duration average{0};
    QString title;
    QString averageLabel;  // U+0000 marks where the average goes
};

StatsTimelineView buildTimelineView(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                                    QList<TimelineBucket> buckets, const QDateTime& now);

}  // namespace lumora::stats
