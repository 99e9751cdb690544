#include "ui/row_diff.h"

#include <QHash>

#include <algorithm>

namespace lumora::ui {

size_t qHash(const RowKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.trackId, key.occurrence);
}

std::vector<RowKey> rowKeysOf(const QStringList& trackIds) {
    std::vector<RowKey> keys;
    keys.reserve(static_cast<std::size_t>(trackIds.size()));
    // An open-addressing table of positions in keys (the latest key of each id), at most
    // half full: one small flat allocation, where a hash of views costs a node per id (a
    // search result of 100,000 songs builds its keys several times faster so).
    std::size_t capacity = 16;
    while (capacity < static_cast<std::size_t>(trackIds.size()) * 2)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<int> latest(capacity, -1);
    for (const QString& id : trackIds) {
        std::size_t at = qHash(QStringView(id)) & mask;
        int occurrence = 0;
        for (; latest[at] >= 0; at = (at + 1) & mask) {
            const RowKey& seen = keys[static_cast<std::size_t>(latest[at])];
            if (seen.trackId == id) {
                occurrence = seen.occurrence + 1;
                break;
            }
        }
        latest[at] = static_cast<int>(keys.size());
        keys.push_back({id, occurrence});
    }
    return keys;
}

namespace {

// Positions (into values) of one longest strictly increasing subsequence.
std::vector<int> longestIncreasing(const std::vector<int>& values) {
    std::vector<int> tails;  // index into values of the smallest tail of each length
    std::vector<int> before(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](int t, int v) { return values[t] < v; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<int> out(tails.size());
    int i = tails.empty() ? -1 : tails.back();
    for (auto k = out.size(); k-- > 0; i = before[i])
        out[k] = i;
    return out;
}

void addRuns(QList<RowEdit>& edits, RowEdit::Kind kind, const std::vector<int>& positions) {
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        edits.push_back({kind, positions[i], positions[j], 0});
        i = j + 1;
    }
}

}  // namespace

QList<RowEdit> diffRows(const std::vector<RowKey>& from, const std::vector<RowKey>& to,
                        int maxMoves) {
    const int n = static_cast<int>(from.size());
    const int m = static_cast<int>(to.size());
    int prefix = 0;
    while (prefix < n && prefix < m && from[prefix] == to[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix && from[n - 1 - suffix] == to[m - 1 - suffix])
        ++suffix;
    const int fromEnd = n - suffix;
    const int toEnd = m - suffix;

    QList<RowEdit> edits;
    if (prefix == fromEnd && prefix == toEnd)
        return edits;
    // Only rows coming in, or only rows going: one range.
    if (prefix == fromEnd) {
        edits.push_back({RowEdit::insert, prefix, toEnd - 1, 0});
        return edits;
    }
    if (prefix == toEnd) {
        edits.push_back({RowEdit::remove, prefix, fromEnd - 1, 0});
        return edits;
    }

    QHash<RowKey, int> target;  // key -> its index among the new middle rows
    target.reserve(toEnd - prefix);
    for (int i = prefix; i < toEnd; ++i)
        target.insert(to[i], i - prefix);

    // Removals, from the back so that earlier positions stay valid.
    std::vector<int> removed;
    std::vector<int> kept;  // target index of each kept old middle row, in old order
    for (int i = prefix; i < fromEnd; ++i) {
        const auto it = target.constFind(from[i]);
        if (it == target.cend())
            removed.push_back(i);
        else
            kept.push_back(*it);
    }

    const std::vector<int> stay = longestIncreasing(kept);
    const int moves = static_cast<int>(kept.size() - stay.size());
    if (moves > maxMoves) {
        if (fromEnd > prefix)
            edits.push_back({RowEdit::remove, prefix, fromEnd - 1, 0});
        if (toEnd > prefix)
            edits.push_back({RowEdit::insert, prefix, toEnd - 1, 0});
        return edits;
    }

    QList<RowEdit> removals;
    addRuns(removals, RowEdit::remove, removed);
    std::reverse(removals.begin(), removals.end());
    edits += removals;

    // Moves: rows outside the increasing run, in target order, each placed right after
    // the row that precedes it in the new list (already in place by then).
    if (moves > 0) {
        std::vector<bool> placed(static_cast<std::size_t>(toEnd - prefix), false);
        for (const int s : stay)
            placed[static_cast<std::size_t>(kept[static_cast<std::size_t>(s)])] = true;
        std::vector<int> current = kept;  // target indexes in their current order
        std::vector<int> keptTargets = kept;
        std::sort(keptTargets.begin(), keptTargets.end());
        for (std::size_t k = 0; k < keptTargets.size(); ++k) {
            const int t = keptTargets[k];
            if (placed[static_cast<std::size_t>(t)])
                continue;
            const auto at = std::find(current.begin(), current.end(), t);
            const int fromPos = static_cast<int>(at - current.begin());
            current.erase(at);
            int toPos = 0;
            if (k > 0) {
                const int previous = keptTargets[k - 1];
                toPos = static_cast<int>(std::find(current.begin(), current.end(), previous) -
                                         current.begin()) +
                        1;
            }
            current.insert(current.begin() + toPos, t);
            placed[static_cast<std::size_t>(t)] = true;
            if (fromPos != toPos)
                edits.push_back(
                    {RowEdit::move, prefix + fromPos, prefix + fromPos, prefix + toPos});
        }
    }

    // Insertions at their final positions, first to last.
    std::vector<int> inserted;
    QHash<RowKey, bool> old;
    old.reserve(fromEnd - prefix);
    for (int i = prefix; i < fromEnd; ++i)
        old.insert(from[i], true);
    for (int i = prefix; i < toEnd; ++i)
        if (!old.contains(to[i]))
            inserted.push_back(i);
    addRuns(edits, RowEdit::insert, inserted);
    return edits;
}

}  // namespace lumora::ui
