#include "features/search/search_browse_model.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"

namespace lumora::search {

SearchBrowseModel::SearchBrowseModel(QObject* parent) : LibraryEntriesModel(parent) {}

void SearchBrowseModel::bindAlbums(AlbumsEntry& albums) {
    albums.holder().listen(this, [this](const QList<Album>& list) { show(list); });
    show(albums.value());
}

void SearchBrowseModel::show(const QList<Album>& albums) {
    // A new read keeps the records it finds equal, characters and all: an album whose
    // record is the one its entry was made from keeps that entry, found by where its id's
    // characters are, so that the rows follow the albums a change touched without the
    // entries being made or compared again.
    QHash<const QChar*, qsizetype> before;
    before.reserve(albums_.size());
    for (qsizetype k = 0; k < albums_.size(); ++k)
        before.insert(albums_[k].id.constData(), k);
    QList<ui::LibraryEntry> entries;
    entries.reserve(albums.size());
    for (const Album& a : albums) {
        const auto at = before.constFind(a.id.constData());
        if (at != before.cend() && albums_[*at] == a)
            entries.append(entries_[*at]);
        else
            entries.append(ui::albumEntryOf(a));
    }
    albums_ = albums;
    entries_ = entries;
    setEntries(entries);
}

void SearchBrowseModel::componentComplete() {
    if (ui::AppContext* context = ui::AppContext::of(this))
        bindAlbums(context->services().get<AlbumsEntry>());
}

}  // namespace lumora::search
