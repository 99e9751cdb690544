#pragma once

// The texts of the folder-playlist form, its result message and the scan messages,
// decided here so that the views show them as they stand.

#include "data/local/scan/folder_quick_count.h"
#include "data/local/scan/scan_types.h"
#include "domain/records.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::features {

// The names below read as they show: a byte of a name that is not UTF-8 as U+FFFD.
// The last component of path, a trailing "/" ignored; the whole path when that is empty.
QString folderName(const QString& path);
// The last non-empty segment after splitting on "/" and "\", or the whole path.
QString folderLabel(const QString& path);
// The last three components joined with " › " ("/srv/Music/Rock/80s" → "Music › Rock › 80s").
QString shortPath(const QString& path);

// "1 song" / "2 songs" / "2 bài hát".
QString songCountText(const l10n::AppLocalizations& l10n, long long n);

// "3 playlists: A · B · Mix (3 songs outside)".
QString perSubPreview(const l10n::AppLocalizations& l10n, const QString& path,
                      const FolderQuickCount& counts);
// "“Rock” · 12 songs".
QString singlePlaylistDescription(const l10n::AppLocalizations& l10n, const QString& name,
                                  int files);

// The message after folder playlists were made; added is the number of songs the add
// job brought in, when the playlists came with an added folder.
QString folderPlaylistsMessage(const l10n::AppLocalizations& l10n,
                               const QList<Playlist>& playlists, std::optional<int> added);

// "Added 1, updated 0, removed 0, failed 0".
QString scanSummaryText(const l10n::AppLocalizations& l10n, const ScanSummary& summary);

}  // namespace lumora::features
