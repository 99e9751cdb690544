#pragma once

// The quality page (QML: QualityPageModel): the scope it shows, the suspicious list's
// filter, and what its parts read: the scope row's text, the progress card, the summary
// tiles, the list's title count and rows, and the menu's two actions. A new scope resets
// the filter; every entry is keyed by the scope, so a new one is watched afresh.
//
//   QualityPageModel { id: quality; query: page.route.query }
//   ListView { model: quality.rows }     // TrackListModel roles, plus quality.detailOf(id)

#include "domain/quality.h"
#include "features/quality/progress_card.h"
#include "features/quality/quality_entries.h"
#include "ui/tracks/track_list_model.h"

#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::quality {

// What the six summary tiles show: label, count, the number's tone ("primary", "accent"
// or "text") and the verdict a tile filters by (-1: none).
struct SummaryTile {
    QString label;
    int count = 0;
    QString tone;
    int filter = -1;

    friend bool operator==(const SummaryTile&, const SummaryTile&) = default;
};
QList<SummaryTile> summaryTiles(const l10n::AppLocalizations& texts,
                                const std::optional<QualitySummary>& summary);

// "Entire library", "Album · name", "Folder · name", "Playlist · name".
QString qualityScopeText(const l10n::AppLocalizations& texts, const QualityScope& scope,
                         const QString& name);
// The clear dialog's phrase: "the whole library", "album name", ….
QString qualityScopePhrase(const l10n::AppLocalizations& texts, const QualityScope& scope,
                           const QString& name);
// The shown name of a track's codec on the wide rows.
QString qualityCodecName(AudioCodec codec);

class QualityPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The location's query ("scope", "ref"); anything else reads as the whole library.
    Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString scopeKind READ scopeKind NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString scopeRef READ scopeRef NOTIFY scopeChanged FINAL)
    Q_PROPERTY(QString scopeText READ scopeText NOTIFY changed FINAL)
    // The verdict's index, or -1 for every suspicious verdict.
    Q_PROPERTY(int filter READ filter NOTIFY filterChanged FINAL)
    // Every suspicious result of the scope, whatever the filter.
    Q_PROPERTY(int suspiciousCount READ suspiciousCount NOTIFY changed FINAL)
    Q_PROPERTY(bool listLoaded READ listLoaded NOTIFY changed FINAL)
    Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TrackListModel* rows READ rows CONSTANT FINAL)
    // Changes whenever a listed track's detail does (detailOf).
    Q_PROPERTY(int detailsRevision READ detailsRevision NOTIFY detailsChanged FINAL)
    Q_PROPERTY(QString cardMain READ cardMain NOTIFY changed FINAL)
    Q_PROPERTY(QString cardSub READ cardSub NOTIFY changed FINAL)
    // "", "pause", "resume", "start", "startNew" or "recheck".
    Q_PROPERTY(QString cardButton READ cardButton NOTIFY changed FINAL)
    Q_PROPERTY(QString cardButtonText READ cardButtonText NOTIFY changed FINAL)
    Q_PROPERTY(double cardProgress READ cardProgress NOTIFY changed FINAL)
    // [{label, count, tone, filter, selected}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed FINAL)
    // The queue runs or is paused, for whichever scope.
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    // Whether the scope's figures and list are read; once they are, they stay followed.
    // A page sets it once it is drawn: until then the card follows the run alone.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(bool canRecheck READ canRecheck NOTIFY changed FINAL)
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed FINAL)

public:
    explicit QualityPageModel(QObject* parent = nullptr);
    ~QualityPageModel() override;

    void bind(ServiceContainer& services);

    QVariantMap query() const { return query_; }
    void setQuery(const QVariantMap& query);
    void setScope(const QualityScope& scope);
    const QualityScope& scope() const noexcept { return scope_; }
    QString scopeKind() const;
    QString scopeRef() const;
    QString scopeText() const;
    int filter() const noexcept { return filter_ ? static_cast<int>(*filter_) : -1; }
    int suspiciousCount() const;
    bool listLoaded() const;
    bool listEmpty() const;
    ui::TrackListModel* rows() const noexcept { return rows_; }
    int detailsRevision() const noexcept { return detailsRevision_; }
    // A listed track's {tag, cutoff, codec}; empty for a track not listed. One row reads
    // its own: the whole map made into a script object for each row cost the square of
    // the rows.
    Q_INVOKABLE QVariantMap detailOf(const QString& trackId) const;
    QString cardMain() const { return card_.main; }
    QString cardSub() const { return card_.sub; }
    QString cardButton() const;
    QString cardButtonText() const { return card_.buttonText; }
    double cardProgress() const noexcept { return card_.progress; }
    QVariantList tiles() const;
    bool busy() const;
    bool active() const noexcept { return active_; }
    void setActive(bool active);
    bool canRecheck() const { return services_ && !busy(); }
    bool canClear() const { return canRecheck() && checkedCount() > 0; }
    int checkedCount() const;

    // The chips: set the filter (-1: all), no toggling.
    Q_INVOKABLE void setFilter(int verdict);
    // The tiles: the same verdict again clears the filter.
    Q_INVOKABLE void toggleFilter(int verdict);
    Q_INVOKABLE void pressCardButton();
    Q_INVOKABLE void recheckAll();
    // Asks before deleting the scope's stored results, up to date or stale.
    Q_INVOKABLE void clearChecked();
    Q_INVOKABLE void openSpectrum(const QString& trackId);
    // The scope row's tap: the scope picker, when the application has one.
    Q_INVOKABLE void chooseScope();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void scopeChanged();
    void filterChanged();
    void changed();
    void detailsChanged();
    void activeChanged();

private:
    struct RowDetail {
        QString tag;
        QString cutoff;
        QString codec;
        friend bool operator==(const RowDetail&, const RowDetail&) = default;
    };
    using RowDetails = QHash<QString, RowDetail>;

    void watchScope();
    void watchList();
    void refresh();
    // Per listed track: its verdict tag, cut-off and codec name.
    RowDetails rowDetails() const;
    void setDetails(RowDetails details);
    l10n::AppLocalizations texts() const;

    ServiceContainer* services_ = nullptr;
    QualityEntries* entries_ = nullptr;
    QVariantMap query_;
    QualityScope scope_ = LibraryScope{};
    std::optional<LosslessVerdict> filter_;
    ui::TrackListModel* rows_;
    // Watchers of the scope's entries end with this object.
    std::unique_ptr<QObject> scopeWatch_;
    std::unique_ptr<QObject> listWatch_;
    std::shared_ptr<SummaryQuery> summary_;
    std::shared_ptr<StatsQuery> stats_;
    std::shared_ptr<ScopeNameEntry> name_;
    std::shared_ptr<ScopeStatsQuery> pickerStats_;  // read ahead for the scope picker
    std::shared_ptr<SuspiciousStream> list_;
    RowDetails details_;
    int detailsRevision_ = 0;
    bool active_ = true;
    ProgressCardView card_;
};

}  // namespace lumora::quality
