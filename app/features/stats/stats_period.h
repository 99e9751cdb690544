#pragma once

// The period every statistics figure is shown for: a calendar week, month or year, or
// the whole history, counted back from the current one.

#include "domain/statistics.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace lumora::stats {

struct StatsPeriod {
    StatsRangeKind kind = StatsRangeKind::week;
    int offset = 0;  // 0 the current period, -1 the one before it; never positive

    friend bool operator==(const StatsPeriod&, const StatsPeriod&) = default;
};

inline size_t qHash(const StatsPeriod& period, size_t seed = 0) noexcept {
    return qHashMulti(seed, static_cast<int>(period.kind), period.offset);
}

// The start of the whole history: 1 January 2000, local midnight.
Instant statsAllFrom();

// The local range of a period around `now`. Days are calendar steps, so a week holds
// seven days also across a daylight-saving change.
StatsRange statsRangeFor(StatsRangeKind kind, int offset, const QDateTime& now);
inline StatsRange statsRangeFor(const StatsPeriod& period, const QDateTime& now) {
    return statsRangeFor(period.kind, period.offset, now);
}

// The first character upper-cased, the rest as it is.
QString capitalizeFirst(const QString& text);

// The period as a title: "Mar 3 – Mar 9, 2025", "March 2025", "2025", "All".
QString periodLabel(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                    const StatsRange& range);
// The period inside a sentence: "the week of Mar 3 – Mar 9, 2025", "năm 2025".
QString periodInline(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                     const StatsRange& range);
// What the period is compared with: "last week", "2024"; none for the whole history.
std::optional<QString> previousPeriodName(const l10n::AppLocalizations& l10n,
                                          StatsRangeKind kind, const StatsRange& range);

}  // namespace lumora::stats
