#include "ui/library/library_entries_model.h"

#include "core/app_logger.h"
#include "ui/context/app_context.h"
#include "ui/library/id_key.h"
#include "ui/player/player_state_bridge.h"

#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <utility>

namespace lumora::ui {

namespace {

// An entry's key (kind and id) as a table key, without making its string.
struct EntryKey {
    LibraryEntryKind kind;
    QStringView id;

    friend bool operator==(EntryKey a, EntryKey b) noexcept {
        return a.kind == b.kind && a.id == b.id;
    }
};

size_t qHash(EntryKey key, size_t seed = 0) noexcept {
    return qHash(IdKey{key.id}, seed ^ static_cast<size_t>(key.kind));
}

// Positions (into values) of a longest strictly increasing subsequence of the values
// that are not negative.
std::vector<bool> longestIncreasingMask(const std::vector<int>& values) {
    std::vector<int> tails;  // positions; tails[k] ends a run of length k + 1
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const int v = values[static_cast<std::size_t>(i)];
        if (v < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), v, [&](int pos, int value) {
            return values[static_cast<std::size_t>(pos)] < value;
        });
        if (at != tails.begin())
            previous[static_cast<std::size_t>(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> keep(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0;
         i = previous[static_cast<std::size_t>(i)])
        keep[static_cast<std::size_t>(i)] = true;
    return keep;
}

}  // namespace

LibraryEntriesModel::LibraryEntriesModel(QObject* parent) : QAbstractListModel(parent) {}

LibraryEntriesModel::~LibraryEntriesModel() = default;

void LibraryEntriesModel::bind(LibraryEntriesEntry& entries) {
    listening_ = std::make_unique<QObject>();
    entries.holder().listen(listening_.get(), [this](const LibraryEntriesEntry::Value& value) {
        setEntries(value ? *value : QList<LibraryEntry>());
    });
    setEntries(entries.value());
}

void LibraryEntriesModel::componentComplete() {
    if (listening_)
        return;
    AppContext* context = AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<LibraryEntriesEntry>());
        if (context->services().isDeclared<PlayerStateBridge>())
            bindPlayer(context->services().get<PlayerStateBridge>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Library entries unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void LibraryEntriesModel::bindPlayer(PlayerStateBridge& player) {
    playerWatch_ = std::make_unique<QObject>();
    auto follow = [this, &player] { setPlayingKey(playingEntryKey(player.state())); };
    QObject::connect(&player, &PlayerStateBridge::playContextChanged, playerWatch_.get(), follow);
    QObject::connect(&player, &PlayerStateBridge::hasCurrentChanged, playerWatch_.get(), follow);
    follow();
}

void LibraryEntriesModel::setPlayingKey(const std::optional<QString>& key) {
    if (key == playingKey_)
        return;
    const std::optional<QString> before = std::exchange(playingKey_, key);
    for (int r = 0; r < count(); ++r) {
        const LibraryEntry& entry = *rowAt(r).entry;
        if ((before && entry.hasKey(*before)) || (key && entry.hasKey(*key)))
            emitChanged(r, r, {PlayingRole});
    }
}

LibraryEntriesModel::Row LibraryEntriesModel::rowFor(const LibraryEntry& entry) const {
    Row row{&entry, false};
    row.selected = isOpen(row);
    return row;
}

bool LibraryEntriesModel::isOpen(const Row& row) const {
    return !openKey_.isEmpty() && row.entry->hasKey(openKey_) &&
           row.entry->relativePath() == openPath_;
}

void LibraryEntriesModel::setEntries(const QList<LibraryEntry>& list) {
    // The rows point into the list shown until they are moved over to the new one.
    QList<LibraryEntry> previous = std::exchange(held_, list);
    showHeld();
    // Freeing thousands of entries is work the UI thread need not wait for; their
    // strings are shared with the library's records by atomic counts.
    if (previous.size() >= kFreeAside && previous.isDetached())
        QThreadPool::globalInstance()->start([list = std::move(previous)]() mutable { list = {}; });
}

void LibraryEntriesModel::showHeld() {
    const int before = count();
    const int total = static_cast<int>(held_.size());
    const LibraryEntry* next = held_.constData();
    // Everything arrives, or everything goes: one range, nothing to match.
    if (before == 0 || total == 0) {
        if (before > 0) {
            beginRemoveRows({}, 0, before - 1);
            rows_.clear();
            endRemoveRows();
        }
        if (total > 0) {
            beginInsertRows({}, 0, total - 1);
            rows_.reserve(static_cast<std::size_t>(total));
            for (int i = 0; i < total; ++i)
                rows_.push_back(rowFor(next[i]));
            endInsertRows();
        }
        collectSelected();
        if (count() != before)
            emit countChanged();
        return;
    }

    // Where each row's entry stands in the new list, by kind and id (its key); a
    // repeated key is claimed once. A change of a few entries leaves the lists alike at
    // both ends, where each row keeps its place: only the rows between are matched by key.
    const std::size_t old = rows_.size();
    // An entry shared with the list before (a list moved on by a few) is not read.
    const auto sameKey = [](const LibraryEntry& a, const LibraryEntry& b) {
        return a.isSharedWith(b) || (a->kind == b->kind && a->id == b->id);
    };
    const std::size_t shorter = std::min(old, static_cast<std::size_t>(total));
    std::size_t head = 0;
    while (head < shorter && sameKey(*rows_[head].entry, next[head]))
        ++head;
    std::size_t tail = 0;
    while (head + tail < shorter &&
           sameKey(*rows_[old - 1 - tail].entry, next[static_cast<std::size_t>(total) - 1 - tail]))
        ++tail;
    const int middleEnd = total - static_cast<int>(tail);
    // Entries the lists share are found by identity, without reading them (a list moved
    // on by a few, scattered through it, shares the rest); the others by key.
    QHash<const LibraryEntryData*, int> sharedAt;
    sharedAt.reserve(middleEnd - static_cast<int>(head));
    for (int i = middleEnd - 1; i >= static_cast<int>(head); --i)
        sharedAt.insert(&*next[i], i);  // the first of an entry held twice wins
    constexpr int kUnmatched = -2;
    std::vector<int> targets;
    targets.reserve(old);
    std::vector<char> claimed(static_cast<std::size_t>(middleEnd) - head, 0);
    bool unmatched = false;
    for (std::size_t j = 0; j < old; ++j) {
        if (j < head) {
            targets.push_back(static_cast<int>(j));
            continue;
        }
        if (j >= old - tail) {
            targets.push_back(static_cast<int>(j) + total - static_cast<int>(old));
            continue;
        }
        const auto at = sharedAt.find(&**rows_[j].entry);
        if (at == sharedAt.end()) {
            targets.push_back(kUnmatched);
            unmatched = true;
        } else {
            targets.push_back(*at);
            claimed[static_cast<std::size_t>(*at) - head] = 1;
            sharedAt.erase(at);
        }
    }
    if (unmatched) {
        QHash<EntryKey, int> target;
        target.reserve(middleEnd - static_cast<int>(head));
        for (int i = static_cast<int>(head); i < middleEnd; ++i) {
            if (claimed[static_cast<std::size_t>(i) - head])
                continue;
            const EntryKey key{next[i]->kind, next[i]->id};
            if (!target.contains(key))
                target.insert(key, i);
        }
        for (std::size_t j = head; j < old - tail; ++j) {
            if (targets[j] != kUnmatched)
                continue;
            const LibraryEntry& entry = *rows_[j].entry;
            const auto at = target.find(EntryKey{entry->kind, entry->id});
            if (at == target.end()) {
                targets[j] = -1;
            } else {
                targets[j] = *at;
                target.erase(at);
            }
        }
    }
    // Rows out of order or gone leave, the rest stay put.
    const std::vector<bool> keep = longestIncreasingMask(targets);

    // One walk from the top: the rows shown are those built so far followed by the old
    // rows not yet reached. Old rows that leave go as runs, kept rows move over (taking
    // their new entries), and the new rows before each kept row arrive as one range.
    QList<int> changed;
    built_.reserve(static_cast<std::size_t>(total));
    std::size_t j = 0;
    int i = 0;
    while (j < old || i < total) {
        if (j < old && !keep[j]) {
            std::size_t end = j;
            while (end < old && !keep[end])
                ++end;
            const int first = static_cast<int>(built_.size());
            beginRemoveRows({}, first, first + static_cast<int>(end - j) - 1);
            restFrom_ = end;
            endRemoveRows();
            j = end;
            continue;
        }
        if (j < old && targets[j] == i) {
            Row row = rows_[j];
            if (row.entry != &next[i] && !(*row.entry == next[i]))
                changed.append(i);
            row.entry = &next[i];
            built_.push_back(row);
            restFrom_ = ++j;
            ++i;
            continue;
        }
        const int stop = j < old ? targets[j] : total;
        const int first = static_cast<int>(built_.size());
        beginInsertRows({}, first, first + (stop - i) - 1);
        for (; i < stop; ++i)
            built_.push_back(rowFor(next[i]));
        endInsertRows();
    }
    rows_ = std::move(built_);
    built_ = {};
    restFrom_ = 0;

    for (qsizetype c = 0; c < changed.size();) {
        qsizetype end = c;
        while (end + 1 < changed.size() && changed[end + 1] == changed[end] + 1)
            ++end;
        emitChanged(changed[c], changed[end], {});
        c = end + 1;
    }
    collectSelected();
    updateSelection();
    if (count() != before)
        emit countChanged();
}

void LibraryEntriesModel::collectSelected() {
    selected_.clear();
    for (int r = 0; r < count(); ++r) {
        if (rows_[static_cast<std::size_t>(r)].selected)
            selected_.append(r);
    }
}

void LibraryEntriesModel::setLocation(const QString& location) {
    if (location == location_)
        return;
    location_ = location;
    openPath_ = pathAfterTabPrefix(location);
    openKey_ = libraryEntryKeyAt(openPath_);
    updateSelection();
    emit locationChanged();
}

void LibraryEntriesModel::updateSelection() {
    QList<int> next;
    if (!openKey_.isEmpty()) {
        for (int r = 0; r < count(); ++r) {
            if (isOpen(rows_[static_cast<std::size_t>(r)]))
                next.append(r);
        }
    }
    // Rows still marked from before: only those the new location does not name.
    for (int r : std::as_const(selected_)) {
        if (r < count() && rows_[static_cast<std::size_t>(r)].selected && !next.contains(r)) {
            rows_[static_cast<std::size_t>(r)].selected = false;
            emitChanged(r, r, {SelectedRole});
        }
    }
    for (int r : next) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        if (!row.selected) {
            row.selected = true;
            emitChanged(r, r, {SelectedRole});
        }
    }
    selected_ = next;
}

QList<int> LibraryEntriesModel::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < count(); ++r) {
        if (rowAt(r).selected)
            rows.append(r);
    }
    return rows;
}

void LibraryEntriesModel::emitChanged(int first, int last, const QList<int>& roles) {
    emit dataChanged(index(first), index(last), roles);
}

int LibraryEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant LibraryEntriesModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rowAt(index.row());
    const LibraryEntry& e = *row.entry;
    switch (role) {
        case KeyRole:
            return e.key();
        case KindRole:
            return libraryEntryKindName(e->kind);
        case EntryIdRole:
            return e->id;
        case Qt::DisplayRole:
        case TitleRole:
            return e->title;
        case ArtworkSeedRole:
            return e->artwork.seed;
        case ArtworkPathRole:
            return e->artwork.uri.value_or(QString());
        case ArtistIdsRole:
            return e->artistIds;
        case CountRole:
            return e->count;
        case FolderLinkedRole:
            return e->folderLinked;
        case SelectedRole:
            return row.selected;
        case PlayingRole:
            return playingKey_ && e.hasKey(*playingKey_);
        default:
            return {};
    }
}

QHash<int, QByteArray> LibraryEntriesModel::roleNames() const {
    return {
        {KeyRole, "entryKey"},
        {KindRole, "entryKind"},
        {PlayingRole, "playing"},
        {EntryIdRole, "entryId"},
        {TitleRole, "entryTitle"},
        {ArtworkSeedRole, "artworkSeed"},
        {ArtworkPathRole, "artworkPath"},
        {ArtistIdsRole, "artistIds"},
        {CountRole, "entryCount"},
        {FolderLinkedRole, "folderLinked"},
        {SelectedRole, "selected"},
    };
}

}  // namespace lumora::ui
