/*
 * Turns folder paths, counts and scan totals into finished display strings. The path helpers cut
 * the raw path first and pass the piece through displayFileName last. The message builders take a
 * localized template and fill it with counted phrases that l10n.count has already worded. Nothing
 * is kept between calls, so a new language takes effect on the next call.
 */
#include "features/folder_flows/folder_playlist_texts.h"

#include "core/platform/file_names.h"
#include "core/platform/path_style.h"

#include <QStringList>

namespace lumora::features {

QString folderName(const QString& path) {
    QString trimmed = path;
    // Stops at one character, so "/" survives, while "/srv/Music//" becomes "/srv/Music".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString last = trimmed.section(QLatin1Char('/'), -1);
    // For "/" nothing follows the last slash, so the path itself is shown.
    return platform::displayFileName(last.isEmpty() ? path : last);
}

QString folderLabel(const QString& path) {
    const QStringList parts = path.split(platform::pathSeparatorPattern(), Qt::SkipEmptyParts);
    return platform::displayFileName(parts.isEmpty() ? path : parts.last());
}

QString shortPath(const QString& path) {
    // Skipping empty parts drops the leading slash: "/srv/Music" gives "srv › Music", and "/"
    // gives an empty text.
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() > 3)
        parts = parts.mid(parts.size() - 3);
    return platform::displayFileName(parts.join(QStringLiteral(" › ")));
}

QString songCountText(const l10n::AppLocalizations& l10n, long long n) {
    return l10n.count("playlists.count.songs", n);
}

QString perSubPreview(const l10n::AppLocalizations& l10n, const QString& path,
                      const FolderQuickCount& counts) {
    QStringList names;
    for (const auto& sub : counts.subfolders)
        names.append(platform::displayFileName(sub.first));
    // Loose songs make one more playlist, named after the folder itself: two subfolders and 3
    // loose songs are announced as 3 playlists.
    if (counts.loose > 0) {
        names.append(folderName(path) + QStringLiteral(" (") +
                     l10n.count("playlists.count.outside", counts.loose) + QLatin1Char(')'));
    }
    // Both values go into one arg() call, which fills them in a single pass: a "%1" inside a
    // folder name stays as it is.
    return l10n.text("playlists.folderForm.preview")
        .arg(l10n.count("playlists.count.playlists", names.size()),
             names.join(QStringLiteral(" · ")));
}

QString singlePlaylistDescription(const l10n::AppLocalizations& l10n, const QString& name,
                                  int files) {
    return l10n.text("playlists.folderForm.singleDescription")
        .arg(name, l10n.count("playlists.count.shortSongs", files));
}

QString folderPlaylistsMessage(const l10n::AppLocalizations& l10n,
                               const QList<Playlist>& playlists, std::optional<int> added) {
    // Checked first, so an empty list gives this text even when added is set.
    if (playlists.isEmpty())
        return l10n.text("playlists.folderSnack.none");
    const bool one = playlists.size() == 1;
    const QString what = one ? playlists.front().name
                             : l10n.count("playlists.count.playlists", playlists.size());
    // Tests for presence, not for a number above zero: an add job that brought in 0 songs still
    // gets the "added" wording.
    if (added) {
        const QString songs = l10n.count("playlists.count.addedSongs", *added);
        return l10n.text(one ? "playlists.folderSnack.addedOne" : "playlists.folderSnack.addedSeveral")
            .arg(songs, what);
    }
    return l10n.text(one ? "playlists.folderSnack.createdOne" : "playlists.folderSnack.createdSeveral")
        .arg(what);
}

QString scanSummaryText(const l10n::AppLocalizations& l10n, const ScanSummary& summary) {
    // Each arg() fills the lowest-numbered placeholder left, so the order of these calls must
    // match the template's numbering.
    return l10n.text("playlists.scan.summary")
        .arg(summary.added)
        .arg(summary.updated)
        .arg(summary.removed)
        .arg(summary.failed);
}

}  // namespace lumora::features
