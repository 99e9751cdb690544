/*
 * Builds the live queries behind the quality screens and hands them out by scope, kind or filter.
 * The factories wrap repository calls and tie listeners to the query's own context, so that
 * changes in the queue, the tracks or the lists run the query again. The statistics of every
 * folder stand on the folder query, which works out its list on a pool thread from the loaded
 * tracks and the library roots. Suspicious lists and names follow their sources by themselves,
 * while summaries and statistics can also be rerun through invalidate.
 */
#include "features/quality/quality_entries.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/service_container.h"
#include "data/local/scan/scanner_providers.h"
#include "domain/folder_groups.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace lumora::quality {

// Must agree with operator==, so it takes in both fields. An absent filter goes in as -1, which
// keeps it distinct from a verdict numbered 0.
size_t qHash(const SuspiciousKey& key, size_t seed) noexcept {
    const int filter = key.filter ? static_cast<int>(*key.filter) : -1;
    return qHashMulti(seed, key.scope, filter);
}

// Joins the scope's text and the filter's number: a filter numbered 2 ends in ", 2", no filter in
// ", all".
QString toString(const SuspiciousKey& key) {
    const QString filter =
        key.filter ? QString::number(static_cast<int>(*key.filter)) : QStringLiteral("all");
    return toString(key.scope) + QStringLiteral(", ") + filter;
}

QString folderScopeName(const QString& path) {
    QString trimmed = path;
    // Stopping at one character keeps the root: "///" shrinks to "/", which is returned as it is.
    // "/music/rock//" becomes "/music/rock", whose last section is "rock".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    const QString last = trimmed.section(QLatin1Char('/'), -1);
    // With trailing slashes gone and the root handled, last is empty only when path was empty too.
    return last.isEmpty() ? path : last;
}

// Takes the name from what the source holds now and then listens for changes, so a name already
// known is there from the start. A library scope matches no branch and leaves the holder as it was
// made.
ScopeNameEntry::ScopeNameEntry(const QualityScope& scope, AlbumsByIdEntry& albums,
                               PlaylistsEntry& playlists) {
    if (const auto* album = std::get_if<AlbumScope>(&scope)) {
        // The id is copied because the listener keeps this lambda after the constructor's scope
        // argument may have gone.
        const auto titleOf = [id = album->albumId](const AlbumsByIdEntry::Map& map) {
            const auto it = map.constFind(id);
            return it == map.cend() ? std::nullopt : std::optional<QString>(it->title);
        };
        holder_.set(titleOf(albums.value()));
        // The listener captures this, so it is bound to context_, a member that goes with the
        // entry.
        albums.holder().listen(&context_, [this, titleOf](const AlbumsByIdEntry::Map& map) {
            holder_.set(titleOf(map));
        });
    } else if (const auto* playlist = std::get_if<PlaylistScope>(&scope)) {
        const auto nameOf = [id = playlist->playlistId,
                             &playlists](const QList<Playlist>& list) -> std::optional<QString> {
            // Before the list has loaded, the name is as absent as for a playlist that is not in
            // it. The lambda refers to playlists itself to ask this, so the entry must not outlive
            // that source.
            if (!playlists.loaded())
                return std::nullopt;
            for (const Playlist& p : list) {
                if (p.id == id)
                    return p.name;
            }
            return std::nullopt;
        };
        holder_.set(nameOf(playlists.value()));
        playlists.holder().listen(&context_, [this, nameOf](const QList<Playlist>& list) {
            holder_.set(nameOf(list));
        });
    } else if (const auto* folder = std::get_if<FolderScope>(&scope)) {
        // The name comes from the path alone, so there is nothing to listen to.
        holder_.set(folderScopeName(folder->path));
    }
}

namespace {

// The library folders and every folder below them holding songs that can be checked,
// with how many: a folder of other files only has nothing to offer.
QList<FolderNode> foldersToCheck(const QList<Track>& tracks, const QStringList& roots) {
    FolderGroups groups;
    for (const Track& track : tracks) {
        // The codec alone decides here: tracks of other codecs never reach the groups, so they add
        // neither folders nor counts.
        if (supportOf(track.format.codec) == QualitySupport::analysable)
            groups.add(track.locationFolder(), track.locationFileName());
    }
    return groups.foldersHoldingTracks(roots);
}

// Answers done with the folders to check among the tracks (loaded: they are not let go
// once they are). The pass goes over every track, so it runs on a pool thread rather than
// the UI thread, and answers on the UI thread unless the receiver has gone by then.
void answerFoldersToCheck(const TracksEntry& tracks, QStringList roots, QObject* receiver,
                          Reply<QList<FolderNode>> done) {
    // The track list is taken here, on the calling thread, and moves into the task with the roots.
    // The pool thread then works on its own copies and never touches the entry.
    QThreadPool::globalInstance()->start(
        [list = tracks.value(), roots = std::move(roots), target = QPointer<QObject>(receiver),
         done = std::move(done)]() mutable {
            QList<FolderNode> folders = foldersToCheck(list, roots);
            // Without an application object there is no event loop to answer on, so the result is
            // dropped.
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            // Posted to the application rather than to the receiver, which may be destroyed while
            // the pool thread works. The weak pointer is tested on the UI thread, right before
            // done is called.
            QMetaObject::invokeMethod(
                app,
                [target, done = std::move(done), folders = std::move(folders)]() mutable {
                    if (target)
                        done(std::move(folders));
                },
                Qt::QueuedConnection);
        });
}

QString describeScope(const char* what, const QualityScope& scope) {
    return QLatin1String(what) + QLatin1Char(' ') + toString(scope);
}

}  // namespace

// The factories run when an entry is asked for, not during construction. That is why the one of
// scopeStats_ may call folders() although folders_ is initialised after it. They all capture this,
// so this object must stay in place and outlive the queries it hands out.
QualityEntries::QualityEntries(QualityEntrySources sources)
    : sources_(sources),
      summaries_(QStringLiteral("qualitySummaryProvider"),
                 [this](const QualityScope& scope) {
                     auto query = std::make_shared<SummaryQuery>(
                         describeScope("the quality summary of", scope),
                         [this, scope](QObject* receiver, Reply<QualitySummary> done) {
                             sources_.repository.summary(scope, receiver, std::move(done));
                             // True says that the request went out. Factories further down return
                             // false while something they need has not loaded, and count on a
                             // listener to run them again.
                             return true;
                         });
                     // The listener gets a raw pointer because it is bound to the query's own
                     // context. A shared pointer there would let the query keep itself alive.
                     SummaryQuery* raw = query.get();
                     followQueue(raw->context(), [raw] { raw->rerun(); });
                     return query;
                 }),
      stats_(QStringLiteral("qualityStatsProvider"),
             [this](const QualityScope& scope) {
                 auto query = std::make_shared<StatsQuery>(
                     describeScope("the quality statistics of", scope),
                     [this, scope](QObject* receiver, Reply<QualityScopeStats> done) {
                         // The repository answers for a list of scopes, so one scope is asked for
                         // as a list of one and its pair is picked out of the answer.
                         sources_.repository.scopeStats(
                             {scope}, receiver,
                             [scope, done = std::move(done)](Result<ScopeStatsList> list) {
                                 if (!list.ok()) {
                                     // A failed read is passed on as an error, so that it is not
                                     // mistaken for a scope with zero counts.
                                     done(list.error());
                                     return;
                                 }
                                 for (const auto& [s, stats] : list.value()) {
                                     if (s == scope) {
                                         done(stats);
                                         return;
                                     }
                                 }
                                 done(QualityScopeStats{});
                             });
                         return true;
                     });
                 StatsQuery* raw = query.get();
                 followQueue(raw->context(), [raw] { raw->rerun(); });
                 return query;
             }),
      suspicious_(
          QStringLiteral("suspiciousQualityProvider"),
          [this](const SuspiciousKey& key) {
              // The repository takes a set of verdicts: one filter becomes a set of one, and no
              // filter stays an absent set rather than an empty one.
              std::optional<QSet<LosslessVerdict>> verdicts;
              if (key.filter)
                  verdicts = QSet<LosslessVerdict>{*key.filter};
              return std::make_shared<SuspiciousStream>(
                  [this, key, verdicts](QObject* receiver,
                                        StreamSink<QList<StoredQualityCheck>> sink) {
                      return sources_.repository.watchSuspicious(key.scope, verdicts, receiver,
                                                                 std::move(sink));
                  });
          },
          FamilyLifetime::kept),
      names_(
          QStringLiteral("qualityScopeNameProvider"),
          [this](const QualityScope& scope) {
              return std::make_shared<ScopeNameEntry>(scope, sources_.albumsById,
                                                      sources_.playlists);
          },
          FamilyLifetime::kept),
      scopeStats_(QStringLiteral("qualityScopeStatsProvider"),
                  [this](int kindIndex) {
                      // The family is keyed by int, so scopeStats() casts the kind to a number and
                      // this turns it back.
                      const auto kind = static_cast<QualityScopeKind>(kindIndex);
                      // The folder list this kind stands on lives as long as its member.
                      std::shared_ptr<QualityFoldersQuery> nodes =
                          kind == QualityScopeKind::folder ? folders() : nullptr;
                      auto query = std::make_shared<ScopeStatsQuery>(
                          QStringLiteral("the quality statistics of every scope of a kind"),
                          [this, kind, nodes](QObject* receiver, Reply<ScopeStatsList> done) {
                              // Collected anew on each run, so a rerun asks about the albums,
                              // playlists or folders there are at that moment.
                              QList<QualityScope> scopes;
                              if (kind == QualityScopeKind::album) {
                                  for (const Album& album : sources_.albums.value())
                                      scopes.push_back(AlbumScope{album.id});
                              } else if (kind == QualityScopeKind::playlist) {
                                  for (const Playlist& playlist : sources_.playlists.value())
                                      scopes.push_back(PlaylistScope{playlist.id});
                              } else {
                                  // Answered once the folders are known.
                                  if (!nodes->value())
                                      return false;
                                  // This branch needs nodes, which is set only for the folder
                                  // kind. Album, playlist and folder are therefore the kinds that
                                  // may be asked for.
                                  for (const FolderNode& node : *nodes->value())
                                      scopes.push_back(FolderScope{node.path});
                              }
                              sources_.repository.scopeStats(scopes, receiver, std::move(done));
                              return true;
                          });
                      ScopeStatsQuery* raw = query.get();
                      // Takes any argument, so the same lambda fits the album and the playlist
                      // holder, whose values differ in type.
                      const auto rerun = [raw](const auto&) { raw->rerun(); };
                      // The quality page keeps these while it shows: a run that stops or
                      // ends has changed the counts. Each checked song would cost a read
                      // of the whole catalogue, so the songs checked during a run are not
                      // followed one by one.
                      auto status = std::make_shared<audio::QualityQueueStatus>(
                          sources_.queue.state().status);
                      sources_.queue.stateHolder().listen(
                          raw->context(), [raw, status](const audio::QualityQueueState& state) {
                              // A step from 3 to 4 checked songs under the same status ends here;
                              // only a new status goes on to the read.
                              if (state.status == *status)
                                  return;
                              *status = state.status;
                              raw->rerun();
                          });
                      if (kind == QualityScopeKind::album)
                          sources_.albums.holder().listen(raw->context(), rerun);
                      else if (kind == QualityScopeKind::playlist)
                          sources_.playlists.holder().listen(raw->context(), rerun);
                      else
                          nodes->revision().listen(raw->context(), [raw, n = nodes.get()](int) {
                              // While the folders are being read again, their list is about to be
                              // replaced, so the statistics wait for the revision that follows.
                              // The raw pointer n stays valid because the query's own lambda holds
                              // nodes.
                              if (!n->loading())
                                  raw->rerun();
                          });
                      return query;
                  }),
      folders_(QStringLiteral("qualityFoldersProvider"), [this](const QString&) {
          auto query = std::make_shared<QualityFoldersQuery>(
              QStringLiteral("the folders to check"),
              [this](QObject* receiver, Reply<QList<FolderNode>> done) {
                  // Answered again once both lists have loaded.
                  if (!sources_.tracks.loaded())
                      return false;
                  LibraryFoldersEntry* watched = sources_.libraryFolders;
                  if (watched) {
                      if (!watched->loaded())
                          return false;
                      // The scanner's folders serve as the roots below which the pass looks for
                      // songs.
                      QStringList roots;
                      for (const LibraryFolder& folder : watched->value())
                          roots.append(folder.path);
                      answerFoldersToCheck(sources_.tracks, std::move(roots), receiver,
                                           std::move(done));
                      // The request counts as made although the answer comes later, from the pool
                      // thread by way of the UI thread.
                      return true;
                  }
                  // Without a scanner the library folders are only in the file.
                  sources_.catalog.folderChildren(
                      std::nullopt, receiver,
                      [this, receiver, done = std::move(done)](Result<QList<FolderNode>> nodes) {
                          if (!nodes.ok()) {
                              // Without roots there is nothing to search below, so the error
                              // becomes the answer and no pass is started.
                              done(nodes.error());
                              return;
                          }
                          QStringList roots;
                          for (const FolderNode& node : nodes.value())
                              roots.append(node.path);
                          // The tracks are read at this point, not when the roots were asked for,
                          // so a track list that changed in between is used in its newer form.
                          answerFoldersToCheck(sources_.tracks, std::move(roots), receiver,
                                               std::move(done));
                      });
                  return true;
              });
          QualityFoldersQuery* raw = query.get();
          // This listener also brings the first answer when the query was made before the tracks
          // had loaded. Without a scanner it is the only trigger, and each rerun then reads the
          // roots again.
          sources_.tracks.holder().listen(raw->context(),
                                          [raw](const QList<Track>&) { raw->rerun(); });
          if (sources_.libraryFolders) {
              sources_.libraryFolders->holder().listen(
                  raw->context(), [raw](const std::vector<LibraryFolder>&) { raw->rerun(); });
          }
          return query;
      }) {}

QualityEntries::~QualityEntries() = default;

// Compares each state with the last one acted on, by done count and status alone. Going from 4 to
// 5 done triggers a rerun; a change in other fields of the state does not.
void QualityEntries::followQueue(QObject* context, std::function<void()> rerun) {
    struct Seen {
        int done = 0;
        audio::QualityQueueStatus status = audio::QualityQueueStatus::idle;
    };
    const audio::QualityQueueState& now = sources_.queue.state();
    // Starting from the current state keeps the first notification from counting as news when
    // nothing has moved since the query was made.
    auto seen = std::make_shared<Seen>(Seen{now.done, now.status});
    sources_.queue.stateHolder().listen(
        context, [seen, rerun = std::move(rerun)](const audio::QualityQueueState& state) {
            if (state.done == seen->done && state.status == seen->status)
                return;
            // Recorded before rerun is called, so that a notification arriving during the rerun is
            // compared with the new state.
            seen->done = state.done;
            seen->status = state.status;
            rerun();
        });
}

std::shared_ptr<SummaryQuery> QualityEntries::summary(const QualityScope& scope) {
    return summaries_.read(scope);
}

std::shared_ptr<StatsQuery> QualityEntries::stats(const QualityScope& scope) {
    return stats_.read(scope);
}

std::shared_ptr<SuspiciousStream> QualityEntries::suspicious(
    const QualityScope& scope, std::optional<LosslessVerdict> filter) {
    return suspicious_.read(SuspiciousKey{scope, filter});
}

std::shared_ptr<ScopeNameEntry> QualityEntries::scopeName(const QualityScope& scope) {
    return names_.read(scope);
}

std::shared_ptr<ScopeStatsQuery> QualityEntries::scopeStats(QualityScopeKind kind) {
    return scopeStats_.read(static_cast<int>(kind));
}

std::shared_ptr<QualityFoldersQuery> QualityEntries::folders() {
    // There is one folder list for the whole app, so it sits under one fixed key, which the
    // factory ignores.
    return folders_.read(QString());
}

// Uses find rather than read, so a scope that has no entry gets none made just to be refreshed.
// The suspicious list needs no call here, as it comes from a stream that watches the repository.
void QualityEntries::invalidate(const QualityScope& scope) {
    if (const auto summary = summaries_.find(scope))
        summary->rerun();
    if (const auto stats = stats_.find(scope))
        stats->rerun();
}

void declareQualityEntries(ServiceContainer& container) {
    container.declare<QualityEntries>([](ServiceContainer& c) {
        // Settled once, as the entries are built: without a declared scanner the pointer stays
        // null and folders_ takes its roots from the catalogue.
        LibraryFoldersEntry* folders =
            c.isDeclared<LibraryFoldersEntry>() ? &c.get<LibraryFoldersEntry>() : nullptr;
        return std::make_unique<QualityEntries>(QualityEntrySources{
            c.get<QualityCheckRepository>(), c.get<audio::QualityCheckQueue>(),
            c.get<CatalogRepository>(), c.get<TracksEntry>(), c.get<AlbumsEntry>(),
            c.get<AlbumsByIdEntry>(), c.get<PlaylistsEntry>(), folders});
    });
}

}  // namespace lumora::quality
