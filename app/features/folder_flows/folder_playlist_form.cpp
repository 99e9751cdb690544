/*
 * Holds the state behind the folder-playlist form and turns it into one answer. Setters emit
 * changed only for a real change, which keeps two-way bindings from looping. Confirming stores a
 * result and requests closing, while cancelling requests closing with no result stored; answer
 * then passes on whatever is there.
 */
#include "features/folder_flows/folder_playlist_form.h"

#include "features/folder_flows/folder_playlist_texts.h"

namespace lumora::features {

// Playlists are optional only when adding, so otherwise enabled_ starts true. name_ is derived
// from path_, as the path parameter has been moved from by then; this needs path_ declared before
// name_.
FolderPlaylistForm::FolderPlaylistForm(QString path, bool adding, bool initialEnabled,
                                       l10n::AppLocalizations l10n, Done done)
    : path_(std::move(path)),
      adding_(adding),
      l10n_(l10n),
      enabled_(adding ? initialEnabled : true),
      name_(features::folderName(path_)),
      done_(std::move(done)) {}

QString FolderPlaylistForm::title() const {
    return l10n_.text(adding_ ? "playlists.folderForm.addTitle" : "playlists.folderForm.createTitle");
}

QString FolderPlaylistForm::folderName() const {
    return features::folderName(path_);
}

QString FolderPlaylistForm::shortPath() const {
    return features::shortPath(path_);
}

QString FolderPlaylistForm::confirmLabel() const {
    return l10n_.text(adding_ ? "playlists.folderForm.add" : "playlists.folderForm.create");
}

void FolderPlaylistForm::setCounts(const FolderQuickCount& counts) {
    counts_ = counts;
    emit changed();
}

QString FolderPlaylistForm::summary() const {
    if (!counts_)
        return {};
    return l10n_.folderPlaylistSummary(counts_->subfolders.size(), counts_->files);
}

void FolderPlaylistForm::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit changed();
}

QString FolderPlaylistForm::singleDescription() const {
    const QString trimmed = name_.trimmed();
    // A blank name falls back to the folder's, and the file count reads 0 until the counts arrive.
    return singlePlaylistDescription(l10n_, trimmed.isEmpty() ? folderName() : trimmed,
                                     counts_ ? counts_->files : 0);
}

QString FolderPlaylistForm::perSubDescription() const {
    return counts_ ? perSubPreview(l10n_, path_, *counts_) : QString();
}

void FolderPlaylistForm::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    emit changed();
}

void FolderPlaylistForm::setMode(FolderPlaylistMode mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    emit changed();
}

void FolderPlaylistForm::confirm() {
    if (canConfirm())
        finishWith();
}

// Skips the canConfirm test, so the resulting name can be empty.
void FolderPlaylistForm::submitName() {
    finishWith();
}

void FolderPlaylistForm::finishWith() {
    // Keeps a second confirmation from changing the result after closing.
    if (isClosed())
        return;
    // effectiveMode, not mode_: a per-subfolder pick without known subfolders becomes single.
    result_ = FolderPlaylistChoice{enabled_, effectiveMode(), name_.trimmed()};
    emit closeRequested();
}

void FolderPlaylistForm::answer() {
    if (done_)
        done_(result_);
}

}  // namespace lumora::features
