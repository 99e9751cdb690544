/*
 * Turns ranking entries into rows with finished texts and serves them to QML as a list model. The
 * three row builders share rankRowOf() and then add the artwork. setRows() compares the new rows
 * with the old ones position by position, so views hear only about what differs. The rank is not
 * stored but follows from the row number, which means that callers must pass rows in ranking
 * order.
 */
#include "features/stats/stats_rank_model.h"

#include "features/stats/stats_format.h"

namespace lumora::stats {

namespace {

// A card has room for one figure. With a listened time of zero it shows the plays, so 12 plays
// without any time read as plays and not as an empty duration.
QString cardSubtitleOf(const l10n::AppLocalizations& l10n, Duration listened, int plays) {
    return listened > Duration::zero() ? formatListened(l10n, listened) : playsText(l10n, plays);
}

// Fills in what all three kinds have in common. The artwork stays with the callers, since a track
// takes it from its album while artists and albums carry their own.
template <class Item>
StatsRankRow rankRowOf(const l10n::AppLocalizations& l10n, const TopEntry<Item>& entry,
                       const QString& id, const QString& name, const char* keyPrefix) {
    StatsRankRow row;
    row.entityId = id;
    row.storedName = name;
    row.subtitle = formatListenedAndPlays(l10n, entry.listened, entry.plays);
    row.cardSubtitle = cardSubtitleOf(l10n, entry.listened, entry.plays);
    // The prefix keeps keys apart between rankings: a track and an album that share the id 7
    // become "stats-track-7" and "stats-album-7".
    row.key = QLatin1String(keyPrefix) + id;
    return row;
}

}  // namespace

QList<StatsRankRow> trackRankRows(const l10n::AppLocalizations& l10n,
                                  const QList<TopEntry<Track>>& entries,
                                  const QHash<QString, Album>& albumsById) {
    QList<StatsRankRow> rows;
    rows.reserve(entries.size());
    for (const TopEntry<Track>& e : entries) {
        StatsRankRow row = rankRowOf(l10n, e, e.item.id, e.item.title, "stats-track-");
        const auto album = albumsById.constFind(e.item.albumId);
        if (album != albumsById.cend()) {
            row.artworkSeed = album->artwork.seed;
            row.artworkPath = album->artwork.uri.value_or(QString());
        } else {
            // The album isn't known, so the path stays empty and all such tracks share one seed.
            // Once the album is in the map, a rebuild yields a different row and setRows() reports
            // it.
            row.artworkSeed = QStringLiteral("unknown");
        }
        rows.append(std::move(row));
    }
    return rows;
}

QList<StatsRankRow> artistRankRows(const l10n::AppLocalizations& l10n,
                                   const QList<TopEntry<Artist>>& entries) {
    QList<StatsRankRow> rows;
    rows.reserve(entries.size());
    for (const TopEntry<Artist>& e : entries) {
        StatsRankRow row = rankRowOf(l10n, e, e.item.id, e.item.name, "stats-artist-");
        row.artworkSeed = e.item.artwork.seed;
        row.artworkPath = e.item.artwork.uri.value_or(QString());
        rows.append(std::move(row));
    }
    return rows;
}

QList<StatsRankRow> albumRankRows(const l10n::AppLocalizations& l10n,
                                  const QList<TopEntry<Album>>& entries) {
    QList<StatsRankRow> rows;
    rows.reserve(entries.size());
    for (const TopEntry<Album>& e : entries) {
        StatsRankRow row = rankRowOf(l10n, e, e.item.id, e.item.title, "stats-album-");
        row.artworkSeed = e.item.artwork.seed;
        row.artworkPath = e.item.artwork.uri.value_or(QString());
        rows.append(std::move(row));
    }
    return rows;
}

// The ids come in row order, so a row index from the view is also the right index into this list.
QStringList StatsRankModel::entityIds() const {
    QStringList ids;
    ids.reserve(rows_.size());
    for (const StatsRankRow& row : rows_)
        ids.append(row.entityId);
    return ids;
}

// Rows are matched by position, not by id. If two entries swap places, both rows are reported as
// changed and none as moved.
void StatsRankModel::setRows(QList<StatsRankRow> rows) {
    const qsizetype before = rows_.size();
    const qsizetype after = rows.size();
    if (after < before) {
        // Both bounds are inclusive. Going from 5 rows to 3 removes rows 3 to 4. The begin call
        // has to come before rows_ shrinks, and the end call after it, or attached views lose step
        // with the model.
        beginRemoveRows({}, static_cast<int>(after), static_cast<int>(before - 1));
        rows_.resize(after);
        endRemoveRows();
    }
    const qsizetype kept = std::min(before, after);
    for (qsizetype i = 0; i < kept; ++i) {
        // Equal rows stay silent, so rebuilding with the same figures and texts redraws nothing.
        if (rows_[i] == rows[i])
            continue;
        rows_[i] = rows[i];
        emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
    }
    if (after > before) {
        // The rows before this range were dealt with in the loop above. Growing from 3 to 5
        // inserts rows 3 to 4.
        beginInsertRows({}, static_cast<int>(before), static_cast<int>(after - 1));
        for (qsizetype i = before; i < after; ++i)
            rows_.append(rows[i]);
        endInsertRows();
    }
    // Comes last, so that listeners reading count already get the final size.
    if (after != before)
        emit countChanged();
}

int StatsRankModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant StatsRankModel::data(const QModelIndex& index, int role) const {
    // Only the upper bound needs a check, because a valid index never has a negative row.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const StatsRankRow& row = rows_[index.row()];
    switch (role) {
        case RankRole:
            return index.row() + 1;
        case EntityIdRole:
            return row.entityId;
        case StoredNameRole:
            return row.storedName;
        case SubtitleRole:
            return row.subtitle;
        case CardSubtitleRole:
            return row.cardSubtitle;
        case ArtworkSeedRole:
            return row.artworkSeed;
        case ArtworkPathRole:
            return row.artworkPath;
        case KeyRole:
            return row.key;
        case AccessibleLabelRole:
            // Joined on request from two fields that setRows() compares, so a change in either
            // also reaches this role.
            return row.storedName + QStringLiteral(", ") + row.subtitle;
        default:
            return {};
    }
}

QHash<int, QByteArray> StatsRankModel::roleNames() const {
    return {{RankRole, "rank"},
            {EntityIdRole, "entityId"},
            {StoredNameRole, "storedName"},
            {SubtitleRole, "subtitle"},
            {CardSubtitleRole, "cardSubtitle"},
            {ArtworkSeedRole, "artworkSeed"},
            {ArtworkPathRole, "artworkPath"},
            {KeyRole, "key"},
            {AccessibleLabelRole, "accessibleLabel"}};
}

}  // namespace lumora::stats
