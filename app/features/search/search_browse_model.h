#pragma once

#include "domain/records.h"
#include "ui/library/library_entries_model.h"

#include <QList>

namespace lumora {
class AlbumsEntry;
}

namespace lumora::search {

// The browse view's cards (QML: SearchBrowseModel): every album in stored order as an
// album entry, following the albums entry; empty while the albums have not loaded.
// The base is named in full: QML's type registration knows it only by that name.
class SearchBrowseModel : public lumora::ui::LibraryEntriesModel {
    Q_OBJECT

public:
    explicit SearchBrowseModel(QObject* parent = nullptr);

    void bindAlbums(AlbumsEntry& albums);

    void componentComplete() override;

private:
    void show(const QList<Album>& albums);

    // The albums the entries shown were made from, and those entries, in that order.
    QList<Album> albums_;
    QList<ui::LibraryEntry> entries_;
};

}  // namespace lumora::search
