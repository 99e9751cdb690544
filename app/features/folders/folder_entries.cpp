/*
 * Supplies the folder views with shared repository reads that refresh themselves. Three keyed
 * families hold the queries, and make() builds a query when a family needs one, tying it to the
 * change events that should repeat the read. The public methods just look up a member by key;
 * callers keep the returned pointer for as long as they want updates.
 */
#include "features/folders/folder_entries.h"

#include "core/service_container.h"
#include "data/local/scan/scanner_providers.h"

namespace lumora::folders {

FolderEntries::FolderEntries(CatalogRepository& catalog, TracksEntry& tracks,
                             LibraryFoldersEntry* libraryFolders)
    : catalog_(catalog),
      tracks_(tracks),
      libraryFolders_(libraryFolders),
      contents_(QStringLiteral("folderContentsProvider"),
                [this](const QString& path) {
                    // The path is captured by value, since the read runs again on later triggers,
                    // long after this call has returned.
                    return make<FolderContents>(
                        QStringLiteral("the contents of ") + path,
                        [this, path](QObject* receiver, Reply<FolderContents> done) {
                            catalog_.folderContents(path, receiver, std::move(done));
                            // True reports that the read has started; these reads have no inputs
                            // to wait for.
                            return true;
                        },
                        false);
                }),
      below_(QStringLiteral("folderTrackIdsProvider"),
             [this](const QString& path) {
                 return make<FolderTrackIds>(
                     QStringLiteral("the tracks below ") + path,
                     [this, path](QObject* receiver, Reply<FolderTrackIds> done) {
                         catalog_.trackIdsBelowFolder(path, receiver, std::move(done));
                         return true;
                     },
                     false);
             }),
      roots_(QStringLiteral("folderRootsProvider"), [this](const QString&) {
          return make<QList<FolderNode>>(
              QStringLiteral("the library folders"),
              [this](QObject* receiver, Reply<QList<FolderNode>> done) {
                  // No parent folder is given, which asks for the top level: the library folders
                  // themselves.
                  catalog_.folderChildren(std::nullopt, receiver, std::move(done));
                  return true;
              },
              true);
      }) {}

FolderEntries::~FolderEntries() = default;

template <class T>
std::shared_ptr<RerunQuery<T>> FolderEntries::make(QString what,
                                                   typename RerunQuery<T>::Run run,
                                                   bool followFolders) {
    // The constructor already requests the first read; the listeners below serve the later ones.
    auto query = std::make_shared<RerunQuery<T>>(std::move(what), std::move(run));
    // The query's own context ends these connections with it.
    RerunQuery<T>* raw = query.get();
    // The listener takes the raw pointer because a shared one, stored in a connection owned by the
    // query's context, would keep the query alive after its last reader let go.
    tracks_.holder().listen(raw->context(), [raw](const QList<Track>&) { raw->rerun(); });
    // libraryFolders_ may be null; the roots then follow the track list alone.
    if (followFolders && libraryFolders_) {
        libraryFolders_->holder().listen(
            raw->context(), [raw](const std::vector<LibraryFolder>&) { raw->rerun(); });
    }
    return query;
}

std::shared_ptr<FolderContentsQuery> FolderEntries::contents(const QString& path) {
    return contents_.read(path);
}

std::shared_ptr<FolderTrackIdsQuery> FolderEntries::trackIdsBelow(const QString& path) {
    return below_.read(path);
}

std::shared_ptr<FolderNodesQuery> FolderEntries::roots() {
    // The key is ignored by the roots factory, so one fixed empty key lets every caller share a
    // single member.
    return roots_.read(QString());
}

void declareFolderEntries(ServiceContainer& container) {
    container.declare<FolderEntries>([](ServiceContainer& c) {
        // The folders entry is optional and handed over as a pointer; the catalog and the tracks
        // entry are required and kept by reference.
        LibraryFoldersEntry* folders =
            c.isDeclared<LibraryFoldersEntry>() ? &c.get<LibraryFoldersEntry>() : nullptr;
        return std::make_unique<FolderEntries>(c.get<CatalogRepository>(), c.get<TracksEntry>(),
                                               folders);
    });
}

}  // namespace lumora::folders
