#include "features/search/search_browse_model.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"

namespace lumora::search {

namespace {

QList<ui::LibraryEntry> albumEntries(const QList<Album>& albums) {
    QList<ui::LibraryEntry> out;
    out.reserve(albums.size());
    for (const Album& a : albums)
        out.append({ui::LibraryEntryKind::album, a.id, a.title, a.artwork, a.albumArtistIds, 0,
                    std::nullopt, false});
    return out;
}

}  // namespace

SearchBrowseModel::SearchBrowseModel(QObject* parent) : LibraryEntriesModel(parent) {}

void SearchBrowseModel::bindAlbums(AlbumsEntry& albums) {
    albums.holder().listen(this, [this](const QList<Album>& list) { setEntries(albumEntries(list)); });
    setEntries(albumEntries(albums.value()));
}

void SearchBrowseModel::componentComplete() {
    if (ui::AppContext* context = ui::AppContext::of(this))
        bindAlbums(context->services().get<AlbumsEntry>());
}

}  // namespace lumora::search
