#pragma once

#include "domain/records.h"
#include "domain/statistics.h"
#include "domain/track.h"
#include "features/stats/stats_kept.h"
#include "features/stats/stats_period.h"
#include "features/stats/stats_rank_model.h"

#include <QObject>
#include <QQmlParserStatus>

namespace lumora {
class ServiceContainer;
}

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::stats {

enum class StatsList { tracks, artists, albums };

// The page id's list: "stats.tracks", "stats.artists", "stats.albums"; tracks otherwise.
StatsList statsListOfPage(const QString& pageId) noexcept;

// One ranking of the chosen period in full (QML: StatsSeeAllModel). Made by QML with
// its page id; it follows its engine's container.
class StatsSeeAllModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString pageId READ pageId WRITE setPageId NOTIFY listChanged FINAL)
    // "tracks", "artists" or "albums".
    Q_PROPERTY(QString list READ listName NOTIFY listChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY textsChanged FINAL)
    Q_PROPERTY(lumora::stats::StatsRankModel* rows READ rows CONSTANT FINAL)

public:
    static constexpr int kLimit = 50;

    explicit StatsSeeAllModel(QObject* parent = nullptr);
    ~StatsSeeAllModel() override;

    void bind(ServiceContainer& services);

    QString pageId() const { return pageId_; }
    void setPageId(const QString& pageId);
    QString listName() const;
    QString title() const;
    QString periodLine() const;
    StatsRankModel* rows() const noexcept { return rows_; }

    // Tracks: plays every fetched track from the one at index.
    Q_INVOKABLE void playRanking(int index);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void listChanged();
    void textsChanged();

private:
    l10n::AppLocalizations texts() const;
    void load();
    void rebuild();

    ServiceContainer* services_ = nullptr;
    l10n::LanguageController* language_ = nullptr;
    QString pageId_;
    StatsList list_ = StatsList::tracks;
    StatsPeriod period_;
    KeptAnswer<QList<TopEntry<Track>>> tracks_;
    KeptAnswer<QList<TopEntry<Artist>>> artists_;
    KeptAnswer<QList<TopEntry<Album>>> albums_;
    StatsRankModel* rows_;
};

}  // namespace lumora::stats
