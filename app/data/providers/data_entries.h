#pragma once

// The service entries of the library database and the catalogue: the database itself,
// the catalogue repository, the watched lists with their by-identifier maps, and the
// families keyed by an identifier whose members live only while someone reads them.

#include "core/value_holder.h"
#include "domain/async.h"
#include "domain/repositories.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <optional>

namespace lumora {

class ServiceContainer;

// A value kept current by a watched query: empty until the first value arrives, then
// each new one. A failure is kept as error() while the last good value stays.
template <class T>
class WatchedEntry {
public:
    WatchedEntry(const WatchedEntry&) = delete;
    WatchedEntry& operator=(const WatchedEntry&) = delete;
    virtual ~WatchedEntry() = default;

    ValueHolder<T>& holder() noexcept { return holder_; }
    const T& value() const noexcept { return holder_.value(); }
    bool loaded() const noexcept { return loaded_; }
    const std::optional<Error>& error() const noexcept { return error_; }

protected:
    template <class Watch>
    explicit WatchedEntry(Watch watch) {
        subscription_ = watch(&context_, [this](Result<T> result) {
            if (result.ok()) {
                loaded_ = true;
                error_.reset();
                holder_.set(std::move(result).value());
            } else {
                error_ = result.error();
            }
        });
    }

private:
    QObject context_;
    ValueHolder<T> holder_;
    bool loaded_ = false;
    std::optional<Error> error_;
    Subscription subscription_;
};

// Entries of every track, album, artist and playlist, in table order.
class TracksEntry final : public WatchedEntry<QList<Track>> {
public:
    explicit TracksEntry(CatalogRepository& catalog);
};
class AlbumsEntry final : public WatchedEntry<QList<Album>> {
public:
    explicit AlbumsEntry(CatalogRepository& catalog);
};
class ArtistsEntry final : public WatchedEntry<QList<Artist>> {
public:
    explicit ArtistsEntry(CatalogRepository& catalog);
};
class PlaylistsEntry final : public WatchedEntry<QList<Playlist>> {
public:
    explicit PlaylistsEntry(CatalogRepository& catalog);
};

// The latest list of a watched entry indexed by id (a later equal id wins); empty
// until a list arrives, and kept when the list's query fails.
template <class T>
class ByIdEntry {
public:
    explicit ByIdEntry(WatchedEntry<QList<T>>& source) {
        rebuild(source.value());
        source.holder().listen(&context_, [this](const QList<T>& list) { rebuild(list); });
    }
    ByIdEntry(const ByIdEntry&) = delete;
    ByIdEntry& operator=(const ByIdEntry&) = delete;
    virtual ~ByIdEntry() = default;

    ValueHolder<QHash<QString, T>>& holder() noexcept { return holder_; }
    const QHash<QString, T>& value() const noexcept { return holder_.value(); }

private:
    void rebuild(const QList<T>& list) {
        QHash<QString, T> byId;
        byId.reserve(list.size());
        for (const T& item : list)
            byId.insert(item.id, item);
        holder_.set(std::move(byId));
    }

    QObject context_;
    ValueHolder<QHash<QString, T>> holder_;
};

class TracksByIdEntry final : public ByIdEntry<Track> {
public:
    using ByIdEntry::ByIdEntry;
};
class AlbumsByIdEntry final : public ByIdEntry<Album> {
public:
    using ByIdEntry::ByIdEntry;
};
class ArtistsByIdEntry final : public ByIdEntry<Artist> {
public:
    using ByIdEntry::ByIdEntry;
};

// One asynchronous answer: absent while loading, then the value or the error.
// revision() changes whenever the state does.
template <class T>
class AsyncEntry {
public:
    template <class Call>
    explicit AsyncEntry(Call call) {
        call(&context_, [this](Result<T> result) {
            state_.emplace(std::move(result));
            revision_.set(revision_.value() + 1);
        });
    }
    AsyncEntry(const AsyncEntry&) = delete;
    AsyncEntry& operator=(const AsyncEntry&) = delete;

    const std::optional<Result<T>>& state() const noexcept { return state_; }
    ValueHolder<int>& revision() noexcept { return revision_; }

private:
    QObject context_;
    std::optional<Result<T>> state_;
    ValueHolder<int> revision_;
};

// A stream member: the current value (absent until the first), kept current.
template <class T>
class StreamEntry final : public WatchedEntry<T> {
public:
    template <class Watch>
    explicit StreamEntry(Watch watch) : WatchedEntry<T>(std::move(watch)) {}
};

// Members keyed by an identifier. Readers of equal keys share one member; it is
// dropped when the last reader lets go, and the next read builds it again.
template <class Member>
class EntryFamily {
public:
    using Build = std::function<std::shared_ptr<Member>(const QString& key)>;

    explicit EntryFamily(QString name, Build build)
        : name_(std::move(name)), build_(std::move(build)) {}

    std::shared_ptr<Member> read(const QString& key) {
        if (auto existing = members_.value(key).lock())
            return existing;
        std::shared_ptr<Member> member = build_(key);
        members_.insert(key, member);
        return member;
    }

    // "albumByIdProvider(al_...)"
    QString describe(const QString& key) const { return name_ + QLatin1Char('(') + key + QLatin1Char(')'); }
    const QString& name() const noexcept { return name_; }

private:
    QString name_;
    Build build_;
    QHash<QString, std::weak_ptr<Member>> members_;
};

class AlbumByIdFamily final : public EntryFamily<AsyncEntry<std::optional<Album>>> {
public:
    explicit AlbumByIdFamily(CatalogRepository& catalog);
};
class ArtistByIdFamily final : public EntryFamily<AsyncEntry<std::optional<Artist>>> {
public:
    explicit ArtistByIdFamily(CatalogRepository& catalog);
};
class TracksOfAlbumFamily final : public EntryFamily<AsyncEntry<QList<Track>>> {
public:
    explicit TracksOfAlbumFamily(CatalogRepository& catalog);
};
class PlaylistByIdFamily final : public EntryFamily<StreamEntry<std::optional<Playlist>>> {
public:
    explicit PlaylistByIdFamily(CatalogRepository& catalog);
};

// Declares the database (at the per-user application-support folder), the catalogue
// repository and the entries above. Disposing the container closes the database after
// its queued writes.
void declareLibraryDataEntries(ServiceContainer& container);

}  // namespace lumora
