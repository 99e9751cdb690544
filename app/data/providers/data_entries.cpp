/*
 * Turns the catalogue's queries into entries that can be watched or read by id, and registers them
 * in the service container. The list entries pass a watched query on to WatchedEntry. TracksEntry
 * also records each list's generation and edit in a shared ListEditState before its listeners run,
 * so that it and the by-id map can often tell what changed without comparing every record. The
 * families build a member per id on demand: three ask once, the playlist one keeps watching.
 */
#include "data/providers/data_entries.h"

#include "core/platform/memory.h"
#include "core/service_container.h"
#include "data/local/db/app_database.h"
#include "data/local/local_catalog_repository.h"

namespace lumora {

// The state is made up front because the base class's watch callback needs it before the member
// edits_ exists; both then share it.
TracksEntry::TracksEntry(CatalogRepository& catalog)
    : TracksEntry(catalog, std::make_shared<ListEditState>()) {}

TracksEntry::TracksEntry(CatalogRepository& catalog, std::shared_ptr<ListEditState> edits)
    : WatchedEntry([&catalog, edits](QObject* receiver, StreamSink<QList<Track>> sink) {
          return catalog.watchTracks(
              receiver, [edits, sink = std::move(sink)](Result<TrackList> result) {
                  // The last good list stays held after a failure, so its generation and edit are
                  // left alone too.
                  if (!result.ok()) {
                      sink(result.error());
                      return;
                  }
                  TrackList list = std::move(result).value();
                  // The list held is of the generation before (or equal to it).
                  edits->followsHeld = list.edit && edits->generation != 0 &&
                                       list.edit->from == edits->generation;
                  // Overwritten only after the comparison above: with 7 held, an edit from 7 sets
                  // followsHeld before the new list's 8 is stored, while an edit from 6 leaves it
                  // false.
                  edits->generation = list.generation;
                  edits->edit = std::move(list.edit);
                  // Cleared however the listeners return.
                  const std::unique_ptr<ListEditState, void (*)(ListEditState*)> delivering(
                      edits.get(), [](ListEditState* state) {
                          // This deleter frees nothing, as edits still owns the state; the pointer
                          // only serves to lower the flags when the scope ends.
                          state->delivering = false;
                          state->followsHeld = false;
                      });
                  edits->delivering = true;
                  sink(std::move(list.records));
              });
      }),
      edits_(std::move(edits)) {
    // Heard before every other listener: a list published by someone else is of no
    // known generation, and no edit leads from it.
    holder().listen(&afterFirstList_, [edits = edits_.get()](const QList<Track>&) {
        if (edits->delivering)
            return;
        // With 0 held, the next list cannot count as following this one, so knownToDiffer() offers
        // no proof and the lists are compared.
        edits->generation = 0;
        edits->edit.reset();
    });
    // The first list is the whole catalogue: the maps and views built from it leave
    // much memory free on this thread's heap. It is handed back once they are done.
    const auto c = std::make_shared<QMetaObject::Connection>();
    *c = holder().listen(&afterFirstList_, [this, c](const QList<Track>&) {
        // One list is enough. The handle is known only once listen() has returned, so this
        // function reaches it through the shared pointer.
        QObject::disconnect(*c);
        QMetaObject::invokeMethod(
            &afterFirstList_, [] { platform::returnFreedMemory(); }, Qt::QueuedConnection);
    });
}

// True is proof and lets the base publish without a full comparison; false only means not known,
// and set() is used instead. followsHeld also implies that edit is not null, which the loop relies
// on.
bool TracksEntry::knownToDiffer(const QList<Track>& next) const {
    if (!edits_->followsHeld)
        return false;
    // An edit names only records that changed, but edits joined over writes that undid
    // each other may name a record that is as it was: one that still differs is proof.
    const QList<Track>& held = value();
    if (next.size() != held.size())
        return true;
    // A new record has a negative before and nothing to compare with. If one record went and
    // another came, the sizes match and no pair here proves a change, so the answer is false.
    for (const auto& [before, after] : edits_->edit->written) {
        if (before >= 0 && before < held.size() && after < next.size() &&
            !(held[before] == next[after]))
            return true;
    }
    return false;
}

// No edits are kept for albums, so their by-id map finds changes by comparing the two lists record
// by record.
AlbumsEntry::AlbumsEntry(CatalogRepository& catalog)
    : WatchedEntry([&catalog](QObject* receiver, StreamSink<QList<Album>> sink) {
          return catalog.watchAlbums(receiver, std::move(sink));
      }) {}

ArtistsEntry::ArtistsEntry(CatalogRepository& catalog)
    : WatchedEntry([&catalog](QObject* receiver, StreamSink<QList<Artist>> sink) {
          return catalog.watchArtists(receiver, std::move(sink));
      }) {}

PlaylistsEntry::PlaylistsEntry(CatalogRepository& catalog)
    : WatchedEntry([&catalog](QObject* receiver, StreamSink<QList<Playlist>> sink) {
          return catalog.watchPlaylists(receiver, std::move(sink));
      }) {}

// The builder keeps a reference to the catalogue and runs whenever read() finds no live member, so
// the catalogue must outlive the family. A member asks once, as it is built, and does not follow
// later writes; after its last reader lets go, the next read asks again.
AlbumByIdFamily::AlbumByIdFamily(CatalogRepository& catalog)
    : EntryFamily(QStringLiteral("albumByIdProvider"), [&catalog](const QString& id) {
          return std::make_shared<AsyncEntry<std::optional<Album>>>(
              [&catalog, id](QObject* receiver, Reply<std::optional<Album>> done) {
                  catalog.album(id, receiver, std::move(done));
              });
      }) {}

ArtistByIdFamily::ArtistByIdFamily(CatalogRepository& catalog)
    : EntryFamily(QStringLiteral("artistByIdProvider"), [&catalog](const QString& id) {
          return std::make_shared<AsyncEntry<std::optional<Artist>>>(
              [&catalog, id](QObject* receiver, Reply<std::optional<Artist>> done) {
                  catalog.artist(id, receiver, std::move(done));
              });
      }) {}

TracksOfAlbumFamily::TracksOfAlbumFamily(CatalogRepository& catalog)
    : EntryFamily(QStringLiteral("tracksOfAlbumProvider"), [&catalog](const QString& id) {
          return std::make_shared<AsyncEntry<QList<Track>>>(
              [&catalog, id](QObject* receiver, Reply<QList<Track>> done) {
                  catalog.tracksOfAlbum(id, receiver, std::move(done));
              });
      }) {}

// Unlike the families above, a member here holds a subscription, so it follows changes to the
// playlist while someone holds it.
PlaylistByIdFamily::PlaylistByIdFamily(CatalogRepository& catalog)
    : EntryFamily(QStringLiteral("playlistByIdProvider"), [&catalog](const QString& id) {
          return std::make_shared<StreamEntry<std::optional<Playlist>>>(
              [&catalog, id](QObject* receiver, StreamSink<std::optional<Playlist>> sink) {
                  return catalog.watchPlaylist(id, receiver, std::move(sink));
              });
      }) {}

void declareLibraryDataEntries(ServiceContainer& container) {
    container.declare<AppDatabase>([](ServiceContainer&) { return AppDatabase::openDefault(); });
    // Registered under the interface, which the entries below ask for; the spelled-out return type
    // converts the pointer to that base.
    container.declare<CatalogRepository>([](ServiceContainer& c) -> std::unique_ptr<CatalogRepository> {
        return std::make_unique<LocalCatalogRepository>(LocalQueries(c.get<AppDatabase>()));
    });
    container.declare<TracksEntry>([](ServiceContainer& c) {
        return std::make_unique<TracksEntry>(c.get<CatalogRepository>());
    });
    container.declare<AlbumsEntry>([](ServiceContainer& c) {
        return std::make_unique<AlbumsEntry>(c.get<CatalogRepository>());
    });
    container.declare<ArtistsEntry>([](ServiceContainer& c) {
        return std::make_unique<ArtistsEntry>(c.get<CatalogRepository>());
    });
    container.declare<PlaylistsEntry>([](ServiceContainer& c) {
        return std::make_unique<PlaylistsEntry>(c.get<CatalogRepository>());
    });
    // Built from a finished TracksEntry, whose own listener is therefore connected first: a
    // foreign list has lost its generation by the time the map reads edits().
    container.declare<TracksByIdEntry>([](ServiceContainer& c) {
        return std::make_unique<TracksByIdEntry>(c.get<TracksEntry>());
    });
    container.declare<AlbumsByIdEntry>([](ServiceContainer& c) {
        return std::make_unique<AlbumsByIdEntry>(c.get<AlbumsEntry>());
    });
    container.declare<ArtistsByIdEntry>([](ServiceContainer& c) {
        return std::make_unique<ArtistsByIdEntry>(c.get<ArtistsEntry>());
    });
    container.declare<AlbumByIdFamily>([](ServiceContainer& c) {
        return std::make_unique<AlbumByIdFamily>(c.get<CatalogRepository>());
    });
    container.declare<ArtistByIdFamily>([](ServiceContainer& c) {
        return std::make_unique<ArtistByIdFamily>(c.get<CatalogRepository>());
    });
    container.declare<TracksOfAlbumFamily>([](ServiceContainer& c) {
        return std::make_unique<TracksOfAlbumFamily>(c.get<CatalogRepository>());
    });
    container.declare<PlaylistByIdFamily>([](ServiceContainer& c) {
        return std::make_unique<PlaylistByIdFamily>(c.get<CatalogRepository>());
    });
}

}  // namespace lumora
