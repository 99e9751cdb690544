/*
 * Declares the model behind the statistics page, which hands QML ready texts, numbers and rankings
 * for one chosen period. Two signals split the work: periodChanged covers the period controls,
 * which read period_, and figuresChanged covers what comes from the answers. Each figure has its
 * own KeptAnswer, so blocks can fill in independently of each other. QML creates the object
 * without services. They come through bind(), and until then the service pointers are null. The
 * three rankings are list models of their own and report row changes themselves.
 */
#pragma once

#include "domain/records.h"
#include "domain/statistics.h"
#include "domain/track.h"
#include "features/stats/stats_format.h"
#include "features/stats/stats_kept.h"
#include "features/stats/stats_period.h"
#include "features/stats/stats_rank_model.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>

#include <chrono>
#include <optional>

namespace lumora {
// Forward declarations are enough here because the class holds only pointers and references to
// these types, so including this header doesn't pull in theirs.
class ListeningStatsRepository;
class ServiceContainer;
}  // namespace lumora

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::stats {

class StatsClock;
class StatsPeriodController;

// Plays a ranking's tracks as a new queue from the one at index.
void playRankedTracks(ServiceContainer& services, const l10n::AppLocalizations& l10n,
                      const QStringList& trackIds, int index);

// The two layouts of the statistics page: two columns from 1000 px.
bool statsPageIsWide(double width) noexcept;
double statsPageMaxWidth(bool wide) noexcept;

// The statistics page (QML: StatsPageModel): the period controls and every block's
// figures, decided. Each block keeps its last figures while the next period loads.
// Made by QML, it follows its engine's container.
class StatsPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // 0 week, 1 month, 2 year, 3 all.
    Q_PROPERTY(int kind READ kind NOTIFY periodChanged FINAL)
    Q_PROPERTY(bool navigatorShown READ navigatorShown NOTIFY periodChanged FINAL)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY periodChanged FINAL)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY periodChanged FINAL)

    Q_PROPERTY(bool loaded READ loaded NOTIFY figuresChanged FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY figuresChanged FINAL)
    // [{value, unit}] of the listened time.
    Q_PROPERTY(QVariantList heroSegments READ heroSegments NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString heroText READ heroText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString subline READ subline NOTIFY figuresChanged FINAL)
    Q_PROPERTY(bool noteShown READ noteShown NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString noteText READ noteText NOTIFY figuresChanged FINAL)

    Q_PROPERTY(QString deltaText READ deltaText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(bool deltaRise READ deltaRise NOTIFY figuresChanged FINAL)

    Q_PROPERTY(bool timelineShown READ timelineShown NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString timelineTitle READ timelineTitle NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString averageBefore READ averageBefore NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString averageValue READ averageValue NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString averageAfter READ averageAfter NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QList<double> timelineMinutes READ timelineMinutes NOTIFY figuresChanged FINAL)
    Q_PROPERTY(int timelineCurrent READ timelineCurrent NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QStringList timelineTips READ timelineTips NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QStringList timelineAxis READ timelineAxis NOTIFY figuresChanged FINAL)
    // Changes with every period, so that the chart forgets a tapped bar.
    Q_PROPERTY(QString chartKey READ chartKey NOTIFY figuresChanged FINAL)

    Q_PROPERTY(bool hoursShown READ hoursShown NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString peakPrefix READ peakPrefix NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString peakRange READ peakRange NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QList<double> hourMinutes READ hourMinutes NOTIFY figuresChanged FINAL)
    Q_PROPERTY(int peakHour READ peakHourIndex NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString hourAxisEnd READ hourAxisEnd NOTIFY figuresChanged FINAL)

    Q_PROPERTY(lumora::stats::StatsRankModel* topTracks READ topTracks CONSTANT FINAL)
    Q_PROPERTY(lumora::stats::StatsRankModel* topArtists READ topArtists CONSTANT FINAL)
    Q_PROPERTY(lumora::stats::StatsRankModel* topAlbums READ topAlbums CONSTANT FINAL)

public:
    // Much shorter than the 50 entries StatsSeeAllModel asks for when it shows one ranking in
    // full.
    static constexpr int kRankingLimit = 5;

    // The parent is optional so that QML can construct the object. The services can't be passed
    // here and come later through bind().
    explicit StatsPageModel(QObject* parent = nullptr);
    ~StatsPageModel() override;

    void bind(ServiceContainer& services);

    // The enum's numeric order is the contract with QML: reordering StatsRangeKind would silently
    // change what each number means there.
    int kind() const noexcept { return static_cast<int>(period_.kind); }
    // The whole history has no neighbouring period to step to, and statsRangeFor() ignores the
    // offset for it.
    bool navigatorShown() const noexcept { return period_.kind != StatsRangeKind::all; }
    // Offsets count back from the current period, which is 0. At -1 there is a later period to go
    // to, at 0 there is none, so the page can't be led into the future.
    bool nextEnabled() const noexcept { return period_.offset < 0; }
    QString periodLabel() const;

    // Looks at the totals alone. True says nothing about the timeline, hours or rankings, which
    // have answers of their own.
    bool loaded() const noexcept { return totals_.value().has_value(); }
    bool empty() const noexcept;
    QString emptyTitle() const;
    QVariantList heroSegments() const;
    QString heroText() const;
    QString subline() const;
    bool noteShown() const noexcept;
    QString noteText() const;
    QString deltaText() const;
    bool deltaRise() const noexcept;

    // Hangs on the timeline's own answer, so it can still be false when loaded() is already true.
    bool timelineShown() const noexcept { return timeline_.value().has_value(); }
    // This and the other getters on timelineView_ hand out parts of one prepared view, so title,
    // bars, tips and axis labels belong together. Before a view is built they return its defaults.
    QString timelineTitle() const { return timelineView_.title; }
    QString averageBefore() const;
    QString averageValue() const;
    QString averageAfter() const;
    QList<double> timelineMinutes() const { return timelineView_.minutes; }
    int timelineCurrent() const noexcept { return timelineView_.currentIndex; }
    QStringList timelineTips() const { return timelineView_.tooltips; }
    QStringList timelineAxis() const { return timelineView_.axisLabels; }
    QString chartKey() const;

    bool hoursShown() const noexcept;
    QString peakPrefix() const;
    QString peakRange() const;
    QList<double> hourMinutes() const;
    // QML reads this as peakHour; the getter and the property differ in name.
    int peakHourIndex() const noexcept;
    QString hourAxisEnd() const;

    // The pointers are declared CONSTANT, so QML never looks for another model. New rankings must
    // go into the same objects through setRows().
    StatsRankModel* topTracks() const noexcept { return topTracks_; }
    StatsRankModel* topArtists() const noexcept { return topArtists_; }
    StatsRankModel* topAlbums() const noexcept { return topAlbums_; }

    Q_INVOKABLE void selectKind(int kind);
    Q_INVOKABLE void earlier();
    Q_INVOKABLE void later();
    // Plays the ranked tracks from the one at index, as a new queue.
    Q_INVOKABLE void playRanking(int index);
    // Forwards to the free function so that the width limit lives in one place for C++ and QML
    // alike.
    Q_INVOKABLE static bool isWide(double width) noexcept { return statsPageIsWide(width); }
    Q_INVOKABLE static double maxWidth(bool wide) noexcept { return statsPageMaxWidth(wide); }

    // Empty because QML calls it before it assigns the object's properties; componentComplete()
    // runs once they are set.
    void classBegin() override {}
    void componentComplete() override;

signals:
    // Emit this after period_ has changed, since its listeners read that field back at once
    // through the getters.
    void periodChanged();
    void figuresChanged();

private:
    l10n::AppLocalizations texts() const;
    QDateTime now() const;
    StatsRange rangeOf(const StatsPeriod& period) const;
    void onPeriod(const StatsPeriod& period);
    void load();
    void rebuildTimeline();
    void rebuildRankings();
    bool deltaShown() const noexcept;

    // These five are plain pointers that own nothing: the objects behind them have to outlive
    // their use here. Null means not bound yet.
    ServiceContainer* services_ = nullptr;
    ListeningStatsRepository* repository_ = nullptr;
    StatsPeriodController* periods_ = nullptr;
    const StatsClock* clock_ = nullptr;
    l10n::LanguageController* language_ = nullptr;
    // The period the controls show. It may be ahead of the figures on the page, which is why the
    // fields below remember periods of their own.
    StatsPeriod period_;
    // The periods the kept totals and the kept totals before them belong to: while a new
    // period loads, the old figures keep their own period's texts.
    StatsPeriod totalsPeriod_;
    StatsPeriod previousPeriod_;

    KeptAnswer<ListeningTotals> totals_;
    KeptAnswer<ListeningTotals> previous_;
    KeptAnswer<QList<TimelineBucket>> timeline_;
    KeptAnswer<QList<std::chrono::milliseconds>> hours_;
    // There are two kinds of empty here: no answer has come yet, or the answer came and holds no
    // instant. Check the outer one before reading the inner one.
    KeptAnswer<std::optional<Instant>> firstTimed_;
    KeptAnswer<QList<TopEntry<Track>>> tracks_;
    KeptAnswer<QList<TopEntry<Artist>>> artists_;
    KeptAnswer<QList<TopEntry<Album>>> albums_;
    // Kept apart from period_.kind, which can already have moved on while timeline_ still holds
    // the buckets of the earlier kind.
    StatsRangeKind timelineKind_ = StatsRangeKind::week;
    StatsTimelineView timelineView_;
    // Unlike the service pointers, these three have no default value, so the constructor must set
    // them before a getter can hand them out.
    StatsRankModel* topTracks_;
    StatsRankModel* topArtists_;
    StatsRankModel* topAlbums_;
};

}  // namespace lumora::stats
