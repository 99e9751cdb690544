/*
 * Turns a period kind and offset into a range of local midnights, and such a range back into text.
 * The ranges are half-open: the end is the first midnight after the period, so touching periods
 * share a boundary but no day. The text functions take the kind and the range and don't ask the
 * clock, so a label fits whatever range it is given.
 */
#include "features/stats/stats_period.h"

#include "l10n/date_format.h"

#include <QDate>

namespace lumora::stats {

namespace {

// startOfDay() gives the first moment that exists on that day, which also works where a clock
// change skips midnight.
Instant periodStartOf(QDate date) {
    return Instant::fromDateTime(date.startOfDay(Qt::LocalTime));
}

QDate periodDateOf(const Instant& t) {
    return t.dateTime().toLocalTime().date();
}

QString periodDate(const Instant& t, const char* pattern, l10n::Language language) {
    return l10n::formatDatePattern(t.msecs(), QString::fromLatin1(pattern), language);
}

QString weekLabel(const l10n::AppLocalizations& l10n, const StatsRange& range) {
    const bool vi = l10n.isVietnamese();
    const QDate start = periodDateOf(range.start);
    // The end is exclusive, so the last day shown is the one before it.
    const QDate lastDay = periodDateOf(range.end).addDays(-1);
    const char* full = vi ? "d/M/y" : "MMM d, y";
    const char* startPattern = full;
    // Parts that both ends share are written once. In Vietnamese, 3 to 9 March 2025 gives "3 –
    // 9/3/2025" and 31 March to 6 April gives "31/3 – 6/4/2025". A week that crosses New Year
    // keeps the full pattern on both sides.
    if (start.year() == lastDay.year())
        startPattern = vi ? (start.month() == lastDay.month() ? "d" : "d/M") : "MMM d";
    return periodDate(range.start, startPattern, l10n.language()) + QStringLiteral(" – ") +
           periodDate(periodStartOf(lastDay), full, l10n.language());
}

QString yearOf(const StatsRange& range, int delta = 0) {
    return QString::number(periodDateOf(range.start).year() + delta);
}

}  // namespace

Instant statsAllFrom() {
    static const Instant from = periodStartOf(QDate(2000, 1, 1));
    return from;
}

StatsRange statsRangeFor(StatsRangeKind kind, int offset, const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    switch (kind) {
        case StatsRangeKind::week: {
            // Qt numbers Monday 1 and Sunday 7. On Thursday 6 March 2025 with offset -1 this adds
            // -7 - 4 + 1 = -10 days, which lands on Monday 24 February.
            const QDate monday = today.addDays(7LL * offset - today.dayOfWeek() + 1);
            return {periodStartOf(monday), periodStartOf(monday.addDays(7))};
        }
        case StatsRangeKind::month: {
            // Steps from the first of the month because addMonths() shortens days that don't
            // exist: 31 March minus one month would become 28 February.
            const QDate first = QDate(today.year(), today.month(), 1).addMonths(offset);
            return {periodStartOf(first), periodStartOf(first.addMonths(1))};
        }
        case StatsRangeKind::year: {
            const QDate first(today.year() + offset, 1, 1);
            return {periodStartOf(first), periodStartOf(first.addYears(1))};
        }
        case StatsRangeKind::all:
            break;
    }
    // The offset plays no part here. The end is next New Year, so the whole current year is inside
    // the range.
    return {statsAllFrom(), periodStartOf(QDate(today.year() + 1, 1, 1))};
}

QString capitalizeFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString periodLabel(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                    const StatsRange& range) {
    const bool vi = l10n.isVietnamese();
    switch (kind) {
        case StatsRangeKind::week:
            return weekLabel(l10n, range);
        case StatsRangeKind::month:
            return vi ? QStringLiteral("Tháng ") + periodDate(range.start, "M/y", l10n.language())
                      : capitalizeFirst(periodDate(range.start, "MMMM y", l10n.language()));
        case StatsRangeKind::year:
            return yearOf(range);
        case StatsRangeKind::all:
            break;
    }
    return l10n.text("stats.all");
}

QString periodInline(const l10n::AppLocalizations& l10n, StatsRangeKind kind,
                     const StatsRange& range) {
    const bool vi = l10n.isVietnamese();
    switch (kind) {
        case StatsRangeKind::week:
            return l10n.text("stats.inline.week").arg(weekLabel(l10n, range));
        case StatsRangeKind::month:
            return vi ? QStringLiteral("tháng ") + periodDate(range.start, "M/y", l10n.language())
                      : periodDate(range.start, "MMMM y", l10n.language());
        case StatsRangeKind::year:
            return l10n.text("stats.inline.year").arg(yearOf(range));
        case StatsRangeKind::all:
            break;
    }
    return l10n.text("stats.all");
}

// An empty result tells the caller that there is nothing to compare with, which is the case for
// the whole history alone.
std::optional<QString> previousPeriodName(const l10n::AppLocalizations& l10n,
                                          StatsRangeKind kind, const StatsRange& range) {
    switch (kind) {
        case StatsRangeKind::week:
            return l10n.text("stats.previous.week");
        case StatsRangeKind::month:
            return l10n.text("stats.previous.month");
        case StatsRangeKind::year:
            return l10n.text("stats.inline.year").arg(yearOf(range, -1));
        case StatsRangeKind::all:
            break;
    }
    return std::nullopt;
}

}  // namespace lumora::stats
