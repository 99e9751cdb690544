#pragma once

// The choices of the quality scope picker as values: built from the library's lists, kept
// when they hold songs to check, filtered by the search text, with the texts a row shows.

#include "domain/display_name.h"
#include "domain/folders.h"
#include "domain/quality.h"
#include "domain/records.h"
#include "domain/repositories.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::l10n {
class AppLocalizations;
}

namespace lumora::quality {

using ScopeStatsMap = QHash<QualityScope, QualityScopeStats>;

// One choice of the picker.
struct ScopeOption {
    QualityScope scope;
    QString title;
    std::optional<QString> secondary;  // an album's alternative name
    std::optional<ArtworkRef> artwork;
    std::optional<QString> folderPath;
    QStringList searchKeys;

    friend bool operator==(const ScopeOption&, const ScopeOption&) = default;
};

QList<ScopeOption> albumScopeOptions(const QList<Album>& albums, const NameOverrideMap& overrides,
                                     const DisplayNameSettings& settings);
QList<ScopeOption> folderScopeOptions(const QList<FolderNode>& folders);
QList<ScopeOption> playlistScopeOptions(const QList<Playlist>& playlists);

// The choices with at least one song to check; none while the statistics are missing.
QList<ScopeOption> offeredScopeOptions(const QList<ScopeOption>& options,
                                       const std::optional<ScopeStatsMap>& stats);
// query is already trimmed and lower-cased; only case is ignored, never accents.
QList<ScopeOption> matchingScopeOptions(const QList<ScopeOption>& options, const QString& query);

// The last three components of path joined by " › ".
QString shortScopePath(const QString& path);
// "12 songs · checked 3 / 12 · 1 suspicious".
QString scopeStatsLine(const QualityScopeStats& stats, const l10n::AppLocalizations& l10n);

// "album", "folder" or "playlist"; parsed back, with none for anything else.
QString scopeKindName(QualityScopeKind kind);
std::optional<QualityScopeKind> scopeKindFromName(const QString& name);
// The kind a picker opened over scope lists first: the library and albums show albums.
QualityScopeKind pickerKindFor(const QualityScope& scope) noexcept;

}  // namespace lumora::quality
