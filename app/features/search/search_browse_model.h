#pragma once

#include "ui/library/library_entries_model.h"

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
};

}  // namespace lumora::search
