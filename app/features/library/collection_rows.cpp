/*
 * Keeps a page's track rows, its empty-state row and its play buttons on the same ids and context.
 * The setters store a value, pass it to the child models and then signal the change, so a listener
 * finds the children already up to date. The children are created once and parented to this
 * object, which makes the pointers handed to QML stay valid for its lifetime.
 */
#include "features/library/collection_rows.h"

#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

namespace lumora::library {

CollectionRows::CollectionRows(QObject* parent)
    : QObject(parent),
      tracks_(new ui::TrackListModel(this)),
      rows_(new ui::SectionListModel(this)),
      emptyRow_(new PageRows(this)),
      playback_(new CollectionPlayback(this)) {
    emptyRow_->setKey(QStringLiteral("collection-empty"));
    // Sections show in the order they are appended, and the name given with each tells the page's
    // delegates which kind of row to draw.
    rows_->appendSection(emptyRow_, QStringLiteral("empty"));
    rows_->appendSection(tracks_, QStringLiteral("track"));
}

CollectionRows::~CollectionRows() = default;

void CollectionRows::componentComplete() {
    if (bound_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        bind(ui::TrackViewSources::from(context->services()));
        playback_->bind(context->services());
    }
}

void CollectionRows::bind(const ui::TrackViewSources& sources) {
    // Marks the rows as bound so that componentComplete does not replace these sources. Only the
    // track list is wired here; the playback object has its own bind.
    bound_ = true;
    tracks_->bind(sources);
}

void CollectionRows::setTrackIds(const QStringList& ids) {
    if (ids == trackIds_)
        return;
    trackIds_ = ids;
    tracks_->setTrackIds(ids);
    emptyRow_->setRows(ids.isEmpty() ? 1 : 0);
    playback_->setTrackIds(ids);
    emit trackIdsChanged();
}

void CollectionRows::setPlaylistId(const QString& id) {
    if (id == playlistId_)
        return;
    playlistId_ = id;
    // Goes to the track list alone, as the playback object has no playlist id.
    tracks_->setPlaylistId(id);
    emit contextChanged();
}

void CollectionRows::setContextType(const QString& type) {
    if (type == contextType_)
        return;
    contextType_ = type;
    applyContext();
}

void CollectionRows::setContextId(const QString& id) {
    if (id == contextId_)
        return;
    contextId_ = id;
    applyContext();
}

void CollectionRows::setContextLabel(const QString& label) {
    if (label == contextLabel_)
        return;
    contextLabel_ = label;
    applyContext();
}

void CollectionRows::applyContext() {
    // Both receive the full context, so starting from a row or from a button gives the player the
    // same one.
    tracks_->setPlayContext(contextType_, contextId_, contextLabel_);
    playback_->setContext(contextType_, contextId_, contextLabel_);
    emit contextChanged();
}

}  // namespace lumora::library
