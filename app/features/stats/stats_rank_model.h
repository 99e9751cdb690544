#pragma once

#include "domain/records.h"
#include "domain/statistics.h"
#include "domain/track.h"
#include "l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace lumora::stats {

// One ranked row as the views show it, texts decided.
struct StatsRankRow {
    QString entityId;
    QString storedName;
    QString subtitle;      // listened time and plays
    QString cardSubtitle;  // the listened time alone when there is one, else the plays
    QString artworkSeed;
    QString artworkPath;
    QString key;  // "stats-track-<id>", "stats-artist-<id>", "stats-album-<id>"

    friend bool operator==(const StatsRankRow&, const StatsRankRow&) = default;
};

QList<StatsRankRow> trackRankRows(const l10n::AppLocalizations& l10n,
                                  const QList<TopEntry<Track>>& entries,
                                  const QHash<QString, Album>& albumsById);
QList<StatsRankRow> artistRankRows(const l10n::AppLocalizations& l10n,
                                   const QList<TopEntry<Artist>>& entries);
QList<StatsRankRow> albumRankRows(const l10n::AppLocalizations& l10n,
                                  const QList<TopEntry<Album>>& entries);

// A ranking of tracks, artists or albums in the repository's order; rank = row + 1.
class StatsRankModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        RankRole = Qt::UserRole + 1,
        EntityIdRole,
        StoredNameRole,
        SubtitleRole,
        CardSubtitleRole,
        ArtworkSeedRole,
        ArtworkPathRole,
        KeyRole,
        AccessibleLabelRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const noexcept { return static_cast<int>(rows_.size()); }
    const QList<StatsRankRow>& rows() const noexcept { return rows_; }
    QStringList entityIds() const;

    // Rows kept in place are told as changed; the rest come and go as ranges.
    void setRows(QList<StatsRankRow> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<StatsRankRow> rows_;
};

}  // namespace lumora::stats
