/*
 * Builds the picker's choices and texts from plain values, with no state of its own. A library
 * list becomes options, offeredScopeOptions drops those without songs, and matchingScopeOptions
 * drops those the search misses; both keep the order they are given. The remaining functions word
 * a row's path and counts and translate between scopes, kinds and kind names.
 */
#include "features/quality/quality_scope_options.h"

#include "l10n/app_localizations.h"

#include <QDir>

namespace lumora::quality {

// The title stays the album's own. The alternative name is both shown and searchable, while the
// hanViet reading is only searchable, so a search can find an album by text its row does not show.
QList<ScopeOption> albumScopeOptions(const QList<Album>& albums, const NameOverrideMap& overrides,
                                     const DisplayNameSettings& settings) {
    QList<ScopeOption> options;
    options.reserve(albums.size());
    for (const Album& album : albums) {
        // The key includes the entity type, so an override stored for another type under the same
        // id is not picked up.
        const auto found = overrides.constFind(NameKey{album.id, NameEntityType::album});
        const std::optional<NameOverride> override =
            found == overrides.cend() ? std::nullopt : std::optional<NameOverride>(*found);
        const ResolvedName name = resolveName(album.title, override, settings);
        ScopeOption option{AlbumScope{album.id}, album.title, std::nullopt, album.artwork,
                           std::nullopt, {album.title}};
        if (name.alt) {
            option.secondary = name.alt->text;
            option.searchKeys.append(name.alt->text);
        }
        if (name.hanViet)
            option.searchKeys.append(name.hanViet->text);
        options.append(std::move(option));
    }
    return options;
}

QList<ScopeOption> folderScopeOptions(const QList<FolderNode>& folders) {
    QList<ScopeOption> options;
    options.reserve(folders.size());
    // The path is the scope's identity, the text to shorten and a search key at once. Searching
    // "music" therefore finds "/music/jazz" although its name is only "jazz".
    for (const FolderNode& node : folders) {
        options.append({FolderScope{node.path}, node.name, std::nullopt, std::nullopt, node.path,
                        {node.name, node.path}});
    }
    return options;
}

QList<ScopeOption> playlistScopeOptions(const QList<Playlist>& playlists) {
    QList<ScopeOption> options;
    options.reserve(playlists.size());
    for (const Playlist& playlist : playlists) {
        options.append({PlaylistScope{playlist.id}, playlist.name, std::nullopt, playlist.artwork,
                        std::nullopt, {playlist.name}});
    }
    return options;
}

QList<ScopeOption> offeredScopeOptions(const QList<ScopeOption>& options,
                                       const std::optional<ScopeStatsMap>& stats) {
    QList<ScopeOption> offered;
    if (!stats)
        return offered;
    for (const ScopeOption& option : options) {
        // A scope absent from the statistics counts as having no songs and is left out.
        const auto found = stats->constFind(option.scope);
        if (found != stats->cend() && found->total > 0)
            offered.append(option);
    }
    return offered;
}

QList<ScopeOption> matchingScopeOptions(const QList<ScopeOption>& options, const QString& query) {
    if (query.isEmpty())
        return options;
    QList<ScopeOption> matching;
    for (const ScopeOption& option : options) {
        for (const QString& key : option.searchKeys) {
            // Only the key is lowered here, so a query holding capitals would miss. "Été" becomes
            // "été", which "ét" finds and "ete" does not.
            if (key.toLower().contains(query)) {
                matching.append(option);
                // One hit is enough; going on would list an option twice when its title and its
                // alternative name both match.
                break;
            }
        }
    }
    return matching;
}

QString shortScopePath(const QString& path) {
    const QString separator = QDir::separator();
    QStringList parts;
    // "/home/ann/Music/Jazz" splits into an empty part and four names; the empty one is dropped
    // and the last three give "ann › Music › Jazz". A bare root leaves an empty text.
    for (const QString& part : QDir::fromNativeSeparators(path).split(QLatin1Char('/'))) {
        if (!part.isEmpty() && part != separator && part != QLatin1String("/"))
            parts.append(part);
    }
    if (parts.size() > 3)
        parts = parts.mid(parts.size() - 3);
    return parts.join(QStringLiteral(" › "));
}

QString scopeStatsLine(const QualityScopeStats& stats, const l10n::AppLocalizations& l10n) {
    QStringList parts{l10n.count("quality.picker.songs", stats.total)};
    // Zero is tested first, so a scope with no songs reads as not checked rather than as fully
    // checked, although 0 equals 0.
    if (stats.checked == 0)
        parts.append(l10n.text("quality.picker.notChecked"));
    else if (stats.checked == stats.total)
        parts.append(l10n.text("quality.picker.checkedAll").arg(stats.checked));
    else
        parts.append(l10n.text("quality.picker.checkedSome").arg(stats.checked).arg(stats.total));
    if (stats.suspicious > 0)
        parts.append(l10n.text("quality.picker.suspicious").arg(stats.suspicious));
    return parts.join(QStringLiteral(" · "));
}

QString scopeKindName(QualityScopeKind kind) {
    switch (kind) {
        case QualityScopeKind::album: return QStringLiteral("album");
        case QualityScopeKind::folder: return QStringLiteral("folder");
        case QualityScopeKind::playlist: return QStringLiteral("playlist");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("album");
}

std::optional<QualityScopeKind> scopeKindFromName(const QString& name) {
    // Comparing through scopeKindName keeps both directions in step, but a new kind must be added
    // to this list too. The match is exact, case included.
    for (const QualityScopeKind kind :
         {QualityScopeKind::album, QualityScopeKind::folder, QualityScopeKind::playlist}) {
        if (scopeKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

QualityScopeKind pickerKindFor(const QualityScope& scope) noexcept {
    if (std::holds_alternative<FolderScope>(scope))
        return QualityScopeKind::folder;
    if (std::holds_alternative<PlaylistScope>(scope))
        return QualityScopeKind::playlist;
    return QualityScopeKind::album;
}

}  // namespace lumora::quality
