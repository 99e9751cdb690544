/*
 * Feeds the statistics page: it follows the chosen period, asks the repository for that period's
 * figures and offers them as ready texts and numbers. bind fetches the services, registers the
 * listeners and starts the first load; after that a period change runs through onPeriod into load.
 * The answers arrive independently, so totals, previous totals and timeline each remember the
 * period or kind they belong to. Timeline and ranking rows are built ahead and rebuilt on a
 * language change, while the other texts are made when read.
 */
#include "features/stats/stats_page_model.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/player/player_state.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/stats/stats_entries.h"
#include "l10n/date_format.h"
#include "l10n/language_controller.h"
#include "l10n/number_format.h"
#include "ui/context/app_context.h"

#include <QVariantMap>

#include <exception>

namespace lumora::stats {

namespace {

using std::chrono::milliseconds;

QString heroCounts(const l10n::AppLocalizations& l10n, const ListeningTotals& t) {
    return QStringList{l10n::countText(l10n, "stats.plays", t.plays),
                       l10n::countText(l10n, "stats.tracks", t.tracks),
                       l10n::countText(l10n, "stats.artistCount", t.artists)}
        .join(QStringLiteral(" · "));
}

}  // namespace

bool statsPageIsWide(double width) noexcept {
    return width >= 1000;
}

double statsPageMaxWidth(bool wide) noexcept {
    return wide ? 1400 : 640;
}

StatsPageModel::StatsPageModel(QObject* parent)
    : QObject(parent),
      topTracks_(new StatsRankModel(this)),
      topArtists_(new StatsRankModel(this)),
      topAlbums_(new StatsRankModel(this)) {}

StatsPageModel::~StatsPageModel() = default;

void StatsPageModel::componentComplete() {
    // bind sets services_ first, so a page that is already bound does not register its listeners a
    // second time.
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    // Without a context the page stays unbound: load does nothing, texts() gives default
    // localizations and now() the system time.
    if (!context)
        return;
    try {
        // An exception thrown while binding is logged and goes no further.
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Statistics page unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void StatsPageModel::bind(ServiceContainer& services) {
    services_ = &services;
    repository_ = &services.get<ListeningStatsRepository>();
    periods_ = &services.get<StatsPeriodController>();
    clock_ = &services.get<StatsClock>();
    language_ = &services.get<l10n::LanguageController>();
    // The figures do not depend on the language, so nothing is loaded again. The prepared timeline
    // and rows are rebuilt before the signals make bindings read the texts anew.
    connect(language_, &l10n::LanguageController::languageChanged, this, [this] {
        rebuildTimeline();
        rebuildRankings();
        emit periodChanged();
        emit figuresChanged();
    });
    periods_->holder().listen(this, [this](const StatsPeriod& p) { onPeriod(p); });
    // Albums that arrive after a ranking (or change their artwork) redraw its rows.
    services.get<AlbumsByIdEntry>().holder().listen(this, [this](const auto&) { rebuildRankings(); });
    // Does not depend on the period, so it is asked once here and not in load.
    firstTimed_.load(
        [this](QObject* receiver, auto done) { repository_->firstTimedPlayAt(receiver, done); },
        [this] { emit figuresChanged(); });
    // Starts the first load; the repository and clock pointers must be set by now, because load
    // uses both.
    onPeriod(periods_->value());
}

l10n::AppLocalizations StatsPageModel::texts() const {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

QDateTime StatsPageModel::now() const {
    return clock_ ? clock_->now() : QDateTime::currentDateTime();
}

StatsRange StatsPageModel::rangeOf(const StatsPeriod& period) const {
    // Worked out from the clock on each call, so the same offset can mean another range once a new
    // period has begun.
    return statsRangeFor(period, now());
}

void StatsPageModel::onPeriod(const StatsPeriod& period) {
    // Stored before the signal, since periodLabel and chartKey read it when bindings react.
    period_ = period;
    emit periodChanged();
    load();
}

void StatsPageModel::load() {
    if (!repository_)
        return;
    const StatsPeriod period = period_;
    const StatsRange range = rangeOf(period);
    const auto changed = [this] { emit figuresChanged(); };
    // The asking lambda runs inside load, so it may capture the local range by reference. The
    // second lambda runs when the answer comes, possibly after this method has returned, and must
    // hold its own copies.
    totals_.load([&](QObject* r, auto done) { repository_->totals(range, r, done); },
                 [this, period] {
                     // Until the new totals arrive the old ones stay, and this still names their
                     // period, so emptyTitle does not describe old figures with the new period.
                     totalsPeriod_ = period;
                     emit figuresChanged();
                 });
    if (period.kind != StatsRangeKind::all) {
        // The period one step further back: offset 0 is compared with -1, and -2 with -3.
        const StatsRange before = statsRangeFor(period.kind, period.offset - 1, now());
        previous_.load([&](QObject* r, auto done) { repository_->totals(before, r, done); },
                       [this, period] {
                           // Records the period being compared, not the earlier one that was
                           // queried, so deltaShown can match it with totalsPeriod_ whichever
                           // answer comes first.
                           previousPeriod_ = period;
                           emit figuresChanged();
                       });
    } else {
        // All time has nothing before it. Clearing also drops an answer still on its way for the
        // period shown earlier.
        previous_.clear();
    }
    // Keep in step with bucketOfKind in stats_format.cpp, which reads these buckets again when the
    // view is built.
    const StatsBucket bucket = period.kind == StatsRangeKind::year  ? StatsBucket::month
                               : period.kind == StatsRangeKind::all ? StatsBucket::year
                                                                    : StatsBucket::day;
    timeline_.load([&](QObject* r, auto done) { repository_->timeline(range, bucket, r, done); },
                   [this, kind = period.kind] {
                       // Set before the rebuild, which reads it; period_ may already be of another
                       // kind when the language changes during a load.
                       timelineKind_ = kind;
                       rebuildTimeline();
                       emit figuresChanged();
                   });
    hours_.load([&](QObject* r, auto done) { repository_->hourOfDay(range, r, done); }, changed);
    // Any of the three answers refreshes all three lists, each from its last kept value. Rows
    // reach the page through the models, so figuresChanged is not emitted here.
    const auto ranked = [this] { rebuildRankings(); };
    tracks_.load(
        [&](QObject* r, auto done) { repository_->topTracks(range, kRankingLimit, r, done); },
        ranked);
    artists_.load(
        [&](QObject* r, auto done) { repository_->topArtists(range, kRankingLimit, r, done); },
        ranked);
    albums_.load(
        [&](QObject* r, auto done) { repository_->topAlbums(range, kRankingLimit, r, done); },
        ranked);
}

void StatsPageModel::rebuildTimeline() {
    if (!timeline_.value()) {
        timelineView_ = {};
        return;
    }
    timelineView_ = buildTimelineView(texts(), timelineKind_, *timeline_.value(), now());
}

void StatsPageModel::rebuildRankings() {
    const l10n::AppLocalizations l10n = texts();
    // Collects only the albums of ranked tracks. One that is not in the map yet is left out, and
    // the listener set in bind runs this again when the map changes.
    QHash<QString, Album> albums;
    if (services_ && tracks_.value()) {
        const auto& byId = services_->get<AlbumsByIdEntry>().value();
        for (const TopEntry<Track>& e : *tracks_.value()) {
            const auto found = byId.constFind(e.item.albumId);
            if (found != byId.cend())
                albums.insert(found.key(), found.value());
        }
    }
    topTracks_->setRows(tracks_.value() ? trackRankRows(l10n, *tracks_.value(), albums)
                                        : QList<StatsRankRow>{});
    topArtists_->setRows(artists_.value() ? artistRankRows(l10n, *artists_.value())
                                          : QList<StatsRankRow>{});
    topAlbums_->setRows(albums_.value() ? albumRankRows(l10n, *albums_.value())
                                        : QList<StatsRankRow>{});
}

QString StatsPageModel::periodLabel() const {
    return stats::periodLabel(texts(), period_.kind, rangeOf(period_));
}

bool StatsPageModel::empty() const noexcept {
    const auto& t = totals_.value();
    // False until totals have arrived, so loading does not look like an empty period. Plays
    // without any listened time also count as content.
    return t && t->plays == 0 && t->listened.count() == 0;
}

QString StatsPageModel::emptyTitle() const {
    const l10n::AppLocalizations l10n = texts();
    if (totalsPeriod_.kind == StatsRangeKind::all)
        return l10n.text("stats.empty.all");
    return l10n.text("stats.empty.period")
        .arg(periodInline(l10n, totalsPeriod_.kind, rangeOf(totalsPeriod_)));
}

QVariantList StatsPageModel::heroSegments() const {
    QVariantList segments;
    if (!totals_.value())
        return segments;
    for (const auto& [unit, value] : listenedSegments(texts(), totals_.value()->listened))
        segments.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("unit"), unit}});
    return segments;
}

QString StatsPageModel::heroText() const {
    return totals_.value() ? formatListened(texts(), totals_.value()->listened) : QString();
}

QString StatsPageModel::subline() const {
    return totals_.value() ? heroCounts(texts(), *totals_.value()) : QString();
}

bool StatsPageModel::noteShown() const noexcept {
    // firstTimed_ holds an optional inside an optional: the outer one tells that the answer has
    // come, the inner one whether there is a timed play. The note waits for the outer one only.
    return totals_.value() && totals_.value()->untimed && firstTimed_.value().has_value();
}

QString StatsPageModel::noteText() const {
    const l10n::AppLocalizations l10n = texts();
    // An answer without a timed play gets the text that needs no date.
    if (!firstTimed_.value() || !*firstTimed_.value())
        return l10n.text("stats.note.untimed");
    const QString date = l10n::formatDatePattern(
        firstTimed_.value()->value().msecs(),
        l10n.isVietnamese() ? QStringLiteral("d/M/y") : QStringLiteral("MMM d, y"),
        l10n.language());
    return l10n.text("stats.note.since").arg(date);
}

// Only totals and the totals before them of one period make a change, told against that
// period's name for the one before it.
bool StatsPageModel::deltaShown() const noexcept {
    // After a step from offset 0 to -1, the new totals may arrive while the previous ones still
    // belong to offset 0; the change stays hidden until both name the same period.
    return totals_.value() && previous_.value() && totalsPeriod_.kind != StatsRangeKind::all &&
           previousPeriod_ == totalsPeriod_;
}

QString StatsPageModel::deltaText() const {
    if (!deltaShown())
        return {};
    const std::optional<int> percent =
        deltaPercent(totals_.value()->listened, previous_.value()->listened);
    // A change that rounds to 0, such as 1002 minutes after 1000, shows no text.
    if (!percent || *percent == 0)
        return {};
    const l10n::AppLocalizations l10n = texts();
    const std::optional<QString> name =
        previousPeriodName(l10n, totalsPeriod_.kind, rangeOf(totalsPeriod_));
    if (!name)
        return {};
    // The direction is in the chosen text, so the number goes in without its sign: -25 gives the
    // "down" text with 25.
    return l10n.text(*percent > 0 ? "stats.delta.up" : "stats.delta.down")
        .arg(QString::number(std::abs(*percent)), *name);
}

bool StatsPageModel::deltaRise() const noexcept {
    if (!deltaShown())
        return false;
    // Uses the same rounded percent as deltaText, so a rise that rounds to 0 is not reported as
    // one.
    return deltaPercent(totals_.value()->listened, previous_.value()->listened).value_or(0) > 0;
}

QString StatsPageModel::averageBefore() const {
    // averageBefore, averageValue and averageAfter are read in that order to form the whole label,
    // with the value kept apart from the words.
    return splitAtMarker(timelineView_.averageLabel).before;
}

QString StatsPageModel::averageValue() const {
    return formatListened(texts(), timelineView_.average);
}

QString StatsPageModel::averageAfter() const {
    return splitAtMarker(timelineView_.averageLabel).after;
}

QString StatsPageModel::chartKey() const {
    // Differs for each pair of kind and offset: kind value 1 at offset -2 gives "1:-2".
    return QStringLiteral("%1:%2").arg(static_cast<int>(period_.kind)).arg(period_.offset);
}

int StatsPageModel::peakHourIndex() const noexcept {
    if (!hours_.value())
        return -1;
    // peakHour needs contiguous microsecond values, so the milliseconds are copied into such a
    // list; this conversion loses nothing.
    QList<Duration> hours;
    hours.reserve(hours_.value()->size());
    for (const milliseconds h : *hours_.value())
        hours.append(h);
    return peakHour(hours).value_or(-1);
}

bool StatsPageModel::hoursShown() const noexcept {
    // An index of -1 stands for both no answer yet and no listening in any hour, and either hides
    // the section.
    return peakHourIndex() >= 0;
}

QString StatsPageModel::peakPrefix() const {
    return texts().text("stats.hours.peak");
}

QString StatsPageModel::peakRange() const {
    const int h = peakHourIndex();
    if (h < 0)
        return {};
    // The end is the next full hour, so a peak at 23 reads from 23 to 24.
    return texts().text("stats.hours.range").arg(h).arg(h + 1);
}

QList<double> StatsPageModel::hourMinutes() const {
    QList<double> minutes;
    if (!hours_.value())
        return minutes;
    for (const milliseconds h : *hours_.value())
        minutes.append(static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(h).count()) / 60.0);
    return minutes;
}

QString StatsPageModel::hourAxisEnd() const {
    return texts().text("stats.hours.end");
}

void StatsPageModel::selectKind(int kind) {
    // The number is checked before the cast, which relies on the kinds counting up from 0 with all
    // as the last.
    if (periods_ && kind >= 0 && kind <= static_cast<int>(StatsRangeKind::all))
        periods_->selectKind(static_cast<StatsRangeKind>(kind));
}

void StatsPageModel::earlier() {
    if (periods_)
        periods_->earlier();
}

void StatsPageModel::later() {
    if (periods_)
        periods_->later();
}

void StatsPageModel::playRanking(int index) {
    // The ids come from the rows now in the model, so the index must be a row of the track
    // ranking; playRankedTracks ignores one outside it.
    if (services_)
        playRankedTracks(*services_, texts(), topTracks_->entityIds(), index);
}

void playRankedTracks(ServiceContainer& services, const l10n::AppLocalizations& l10n,
                      const QStringList& trackIds, int index) {
    if (index < 0 || index >= trackIds.size())
        return;
    player::PlayContext context;
    context.type = player::PlayContextType::Queue;
    context.label = l10n.text("stats.playContext");
    // Passes the whole ranking along with the chosen index, not just the one track.
    services.get<engine::EnginePlayerController>().playTracks(trackIds, context, index);
}

}  // namespace lumora::stats
