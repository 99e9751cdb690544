#pragma once

// The service entries of the library database and the catalogue: the database itself,
// the catalogue repository, the watched lists with their by-identifier maps, and the
// families keyed by an identifier whose members live only while someone reads them.

#include "core/value_holder.h"
#include "domain/async.h"
#include "domain/list_edit.h"
#include "domain/record_map.h"
#include "domain/repositories.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace lumora {

class ServiceContainer;

// A value kept current by a watched query: empty until the first value arrives, then
// each new one. A failure is kept as error() while the last good value stays; its holder
// tells when a failure comes or goes, so that a view never takes a list that could not
// be read for an empty one.
template <class T>
class WatchedEntry {
public:
    WatchedEntry(const WatchedEntry&) = delete;
    WatchedEntry& operator=(const WatchedEntry&) = delete;
    virtual ~WatchedEntry() = default;

    ValueHolder<T>& holder() noexcept { return holder_; }
    const T& value() const noexcept { return holder_.value(); }
    bool loaded() const noexcept { return loaded_; }
    const std::optional<Error>& error() const noexcept { return error_.value(); }
    ValueHolder<std::optional<Error>>& errorHolder() noexcept { return error_; }
    // Failed before any value arrived: nothing of it can be shown.
    bool unreadable() const noexcept { return !loaded_ && error_.value().has_value(); }

protected:
    // Whether next, just arrived, is known to differ from value() without comparing them.
    virtual bool knownToDiffer(const T& /*next*/) const { return false; }

    template <class Watch>
    explicit WatchedEntry(Watch watch) {
        subscription_ = watch(&context_, [this](Result<T> result) {
            if (result.ok()) {
                // Reset in place: assigning an empty optional trips a false
                // maybe-uninitialized warning of the optimiser.
                if (error_.value())
                    error_.modify([](std::optional<Error>& error) { error.reset(); });
                // The first value is told even when it equals the empty start: readers
                // learn that the entry has loaded (an empty list then means "none").
                if (loaded_) {
                    if (knownToDiffer(result.value()))
                        holder_.replace(std::move(result).value());
                    else
                        holder_.set(std::move(result).value());
                } else {
                    loaded_ = true;
                    holder_.replace(std::move(result).value());
                }
            } else {
                error_.set(result.error());
            }
        });
    }

private:
    QObject context_;
    ValueHolder<T> holder_;
    bool loaded_ = false;
    ValueHolder<std::optional<Error>> error_;
    Subscription subscription_;
};

// The generation of a watched list and the edit that led to it from the one before, if
// the list says (see TrackList). The generation is 0 (unknown) once someone other than
// the database published a list.
struct ListEditState {
    std::uint64_t generation = 0;
    std::shared_ptr<const ListEdit> edit;
    // The edit leads from the list held, so the records it names tell how they differ.
    bool followsHeld = false;
    bool delivering = false;
};

// Entries of every track, album, artist and playlist, in table order.
class TracksEntry final : public WatchedEntry<QList<Track>> {
public:
    explicit TracksEntry(CatalogRepository& catalog);

    // Of the latest list that arrived; told before its listeners hear it.
    const ListEditState& edits() const noexcept { return *edits_; }

private:
    TracksEntry(CatalogRepository& catalog, std::shared_ptr<ListEditState> edits);
    bool knownToDiffer(const QList<Track>& next) const override;

    std::shared_ptr<ListEditState> edits_;
    QObject afterFirstList_;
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

// How a ByIdEntry keeps its records: a hash of copies, except the tracks, whose map reads
// the watched list itself (one copy of each track, however many read it).
template <class T>
struct ByIdMapOf {
    using type = QHash<QString, T>;
};
template <>
struct ByIdMapOf<Track> {
    using type = RecordMap<Track>;
};

// The latest list of a watched entry indexed by id (a later equal id wins); empty
// until a list arrives, and kept when the list's query fails. A list after a write of a
// few rows holds the earlier records where they stood, without the rows deleted, new rows
// last; the map is changed where it stands, so that such a write neither rebuilds nor
// copies the whole map. Which records changed, the list's edit tells where the source
// has one that leads from the list held; else the two lists are compared record by
// record. changes() tells the listeners of each publication what it changed. Only the
// entry publishes through holder().
template <class T>
class ByIdEntry {
public:
    using Map = typename ByIdMapOf<T>::type;
    using Changes = KeyedChanges<T>;

    // edits, when the source tells them, say how each list came from the one before, so
    // that the records it did not write are not compared.
    explicit ByIdEntry(WatchedEntry<QList<T>>& source, const ListEditState* edits = nullptr)
        : edits_(edits) {
        holder_.listen(&context_, [this](const Map&) { foreign_ = foreign_ || !publishing_; });
        update(source.value());
        source.holder().listen(&context_, [this](const QList<T>& list) { update(list); });
    }
    ByIdEntry(const ByIdEntry&) = delete;
    ByIdEntry& operator=(const ByIdEntry&) = delete;
    virtual ~ByIdEntry() = default;

    ValueHolder<Map>& holder() noexcept { return holder_; }
    const Map& value() const noexcept { return holder_.value(); }
    const Changes& changes() const noexcept { return changes_; }
    // How many lists were taken by building the whole map anew, and how many by their
    // edits alone.
    int wholeBuilds() const noexcept { return wholeBuilds_; }
    int editsTaken() const noexcept { return editsTaken_; }

private:
    using ChangeList = QList<typename Changes::Change>;

    void update(const QList<T>& list) {
        Patch patch;
        const ListEdit* edit = edits_ && edits_->edit && generation_ != 0 &&
                                       edits_->edit->from == generation_
                                   ? edits_->edit.get()
                                   : nullptr;
        generation_ = edits_ ? edits_->generation : 0;
        if (!foreign_ && (edit ? patchedBy(*edit, list, patch) : patchable(list, patch))) {
            if (edit)
                ++editsTaken_;
            ChangeList changes;
            changes.reserve(static_cast<qsizetype>(patch.changed.size() + patch.removed.size()));
            for (const auto& [before, after] : patch.changed) {
                changes.push_back({list[after].id, before >= 0
                                                       ? std::make_shared<const T>(list_.at(before))
                                                       : nullptr});
            }
            QStringList gone;
            for (const qsizetype before : patch.removed) {
                gone << list_.at(before).id;
                changes.push_back({gone.back(), std::make_shared<const T>(list_.at(before))});
            }
            const qsizetype kept = list_.size() - static_cast<qsizetype>(patch.removed.size());
            list_ = list;
            if (changes.isEmpty())
                return;
            publish(std::move(changes), [&] {
                holder_.modify([&](Map& map) {
                    if constexpr (std::is_same_v<Map, RecordMap<T>>) {
                        // The map's keys stand where they stand in the new list.
                        map.rebase(list, kept, patch.removed);
                    } else {
                        for (const QString& id : gone)
                            map.remove(id);
                        for (const auto& [before, after] : patch.changed)
                            map.insert(list[after].id, list[after]);
                    }
                });
            });
            return;
        }
        ++wholeBuilds_;
        Map next;
        if constexpr (std::is_same_v<Map, RecordMap<T>>) {
            next = Map::of(list);
        } else {
            next.reserve(list.size());
            for (const T& item : list)
                next.insert(item.id, item);
        }
        ChangeList changes = differences(holder_.value(), next);
        list_ = list;
        foreign_ = false;
        // Unpublished, the map keeps the records of an earlier list: equal, but where that
        // list held them.
        mapFollowsList_ = !changes.isEmpty();
        if (changes.isEmpty())
            return;
        publish(std::move(changes), [&] { holder_.replace(std::move(next)); });
    }

    // How a list differs from the list before: records changed where they stood or added
    // after them (positions before, or -1, and after), and records gone (positions before).
    struct Patch {
        std::vector<std::pair<qsizetype, qsizetype>> changed;
        std::vector<qsizetype> removed;
    };

    // Whether list is the list before with some records changed in place, some gone and
    // maybe new ones after them, as a write of a few rows leaves it.
    bool patchable(const QList<T>& list, Patch& patch) const {
        if (!holdsListBefore())
            return false;
        qsizetype at = 0;
        for (qsizetype i = 0; i < list_.size(); ++i) {
            const T& before = list_[i];
            if (at < list.size() && before.id == list[at].id) {
                if (!(before == list[at]))
                    patch.changed.emplace_back(i, at);
                ++at;
            } else {
                // Gone, or elsewhere: a record that comes again later is met below as a
                // key the map holds.
                patch.removed.push_back(i);
            }
        }
        QSet<QString> added;
        for (; at < list.size(); ++at) {
            const QString& id = list[at].id;
            // A repeated id is left to the whole build, where the later record wins.
            if (holder_.value().contains(id) || added.contains(id))
                return false;
            added.insert(id);
            patch.changed.emplace_back(-1, at);
        }
        return true;
    }

    // patchable() read off an edit that leads from list_ to list: only the records it
    // names are looked at. False when the edit does not have that form.
    bool patchedBy(const ListEdit& edit, const QList<T>& list, Patch& patch) const {
        if (!holdsListBefore())
            return false;
        const auto removed = static_cast<qsizetype>(edit.removed.size());
        qsizetype last = -1;
        for (const qsizetype at : edit.removed) {
            if (at <= last || at >= list_.size())
                return false;
            last = at;
        }
        const qsizetype kept = list_.size() - removed;
        qsizetype added = 0;
        QSet<QString> addedIds;
        for (const auto& [before, after] : edit.written) {
            if (before < 0) {
                // New records stand after the kept ones, in order.
                if (after != kept + added || after >= list.size())
                    return false;
                ++added;
                const QString& id = list[after].id;
                if (holder_.value().contains(id) || addedIds.contains(id))
                    return false;
                addedIds.insert(id);
                patch.changed.emplace_back(-1, after);
                continue;
            }
            if (before >= list_.size())
                return false;
            const auto shift = std::lower_bound(edit.removed.cbegin(), edit.removed.cend(), before);
            if ((shift != edit.removed.cend() && *shift == before) ||
                after != before - (shift - edit.removed.cbegin()) || after >= list.size() ||
                list_[before].id != list[after].id)
                return false;
            if (!(list_[before] == list[after]))
                patch.changed.emplace_back(before, after);
        }
        if (list.size() != kept + added)
            return false;
        patch.removed = edit.removed;
        return true;
    }

    // Whether the map holds list_'s records, with no id repeated (and, reading the list
    // itself, where list_ holds them).
    bool holdsListBefore() const {
        if (list_.isEmpty() || holder_.value().size() != list_.size())
            return false;
        return !std::is_same_v<Map, RecordMap<T>> || mapFollowsList_;
    }

    static ChangeList differences(const Map& before, const Map& after) {
        ChangeList changes;
        qsizetype kept = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const auto old = before.constFind(it.key());
            if (old == before.cend()) {
                changes.push_back({it.key(), nullptr});
                continue;
            }
            ++kept;
            if (!(*old == *it))
                changes.push_back({it.key(), std::make_shared<const T>(*old)});
        }
        if (kept < before.size()) {
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (!after.contains(it.key()))
                    changes.push_back({it.key(), std::make_shared<const T>(*it)});
            }
        }
        return changes;
    }

    template <class Publish>
    void publish(ChangeList changes, Publish publishNow) {
        changes_.record(std::move(changes));
        publishing_ = true;
        publishNow();
        publishing_ = false;
        changes_.forget();
    }

    const ListEditState* edits_ = nullptr;
    QObject context_;
    ValueHolder<Map> holder_;
    Changes changes_;
    QList<T> list_;               // the list the map holds
    std::uint64_t generation_ = 0;  // list_'s, when the source tells it
    bool publishing_ = false;
    bool foreign_ = false;  // the holder was set by someone else
    bool mapFollowsList_ = true;  // the map was made or last changed from list_
    int wholeBuilds_ = 0;
    int editsTaken_ = 0;
};

class TracksByIdEntry final : public ByIdEntry<Track> {
public:
    using ByIdEntry::ByIdEntry;
    explicit TracksByIdEntry(TracksEntry& source) : ByIdEntry(source, &source.edits()) {}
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

// Members keyed by an identifier (any key with qHash). Readers of equal keys share one
// member; it is dropped when the last reader lets go, and the next read builds it again,
// unless the family keeps every member it built for its own life.
enum class FamilyLifetime { whileRead, kept };

template <class Member, class Key = QString>
class EntryFamily {
public:
    using Build = std::function<std::shared_ptr<Member>(const Key& key)>;

    explicit EntryFamily(QString name, Build build,
                         FamilyLifetime lifetime = FamilyLifetime::whileRead)
        : name_(std::move(name)), build_(std::move(build)), lifetime_(lifetime) {}

    std::shared_ptr<Member> read(const Key& key) {
        if (auto existing = members_.value(key).lock())
            return existing;
        return readAnew(key);
    }

    // A new member of key, read afresh even while another is held, for a reader that
    // knows the answer changed; later reads share it, holders of the one before keep it.
    std::shared_ptr<Member> readAnew(const Key& key) {
        std::shared_ptr<Member> member = build_(key);
        members_.insert(key, member);
        if (lifetime_ == FamilyLifetime::kept)
            kept_.insert(key, member);
        return member;
    }

    // The member of key while someone holds it; null otherwise (nothing is built).
    std::shared_ptr<Member> find(const Key& key) const { return members_.value(key).lock(); }

    // "albumByIdProvider(al_...)"
    QString describe(const Key& key) const {
        if constexpr (std::is_same_v<Key, QString>)
            return name_ + QLatin1Char('(') + key + QLatin1Char(')');
        else
            return name_ + QLatin1Char('(') + toString(key) + QLatin1Char(')');
    }
    const QString& name() const noexcept { return name_; }

private:
    QString name_;
    Build build_;
    FamilyLifetime lifetime_;
    QHash<Key, std::weak_ptr<Member>> members_;
    QHash<Key, std::shared_ptr<Member>> kept_;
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
