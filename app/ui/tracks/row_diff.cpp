#include "ui/tracks/row_diff.h"

#include "ui/library/id_key.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace lumora::ui {

size_t qHash(const RowKey& key, size_t seed) noexcept {
    return qHash(IdKey{key.trackId}, seed ^ static_cast<size_t>(key.occurrence));
}

std::vector<RowKey> rowKeysOf(const QStringList& trackIds) {
    return rowKeysOf(trackIds, [](const QString& id) -> const QString& { return id; });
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

// Positions in longer[first, longerEnd) of the rows missing from shorter[first,
// shorterEnd), when shorter's stretch is longer's with those rows taken out; else none.
// Keys being distinct, the rows in common can then only pair up in order.
std::optional<std::vector<int>> extraRows(const std::vector<RowKey>& longer, int longerEnd,
                                          const std::vector<RowKey>& shorter, int shorterEnd,
                                          int first) {
    std::vector<int> extra;
    int s = first;
    for (int l = first; l < longerEnd; ++l) {
        if (s < shorterEnd &&
            longer[static_cast<std::size_t>(l)] == shorter[static_cast<std::size_t>(s)])
            ++s;
        else
            extra.push_back(l);
        // Too few rows left in longer for the rest of shorter.
        if (longerEnd - l - 1 < shorterEnd - s)
            return std::nullopt;
    }
    if (s < shorterEnd)
        return std::nullopt;
    return extra;
}

// Whether a[aFirst, aFirst + n) equals b[bFirst, bFirst + n).
bool sameRows(const std::vector<RowKey>& a, int aFirst, const std::vector<RowKey>& b, int bFirst,
              int n) {
    return std::equal(a.begin() + aFirst, a.begin() + aFirst + n, b.begin() + bFirst);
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
    // Rows only coming in, or only going, at several places.
    if (toEnd - prefix > fromEnd - prefix) {
        if (const auto inserted = extraRows(to, toEnd, from, fromEnd, prefix)) {
            addRuns(edits, RowEdit::insert, *inserted);
            return edits;
        }
    } else if (fromEnd - prefix > toEnd - prefix) {
        if (const auto removed = extraRows(from, fromEnd, to, toEnd, prefix)) {
            addRuns(edits, RowEdit::remove, *removed);
            std::reverse(edits.begin(), edits.end());
            return edits;
        }
    } else if (maxMoves >= 1) {
        // One row moved: the first changed row went to the end of the stretch, or the
        // last one to its start.
        const int n = toEnd - prefix;
        if (from[static_cast<std::size_t>(prefix)] == to[static_cast<std::size_t>(toEnd - 1)] &&
            sameRows(from, prefix + 1, to, prefix, n - 1)) {
            edits.push_back({RowEdit::move, prefix, prefix, toEnd - 1});
            return edits;
        }
        if (from[static_cast<std::size_t>(fromEnd - 1)] == to[static_cast<std::size_t>(prefix)] &&
            sameRows(from, prefix, to, prefix + 1, n - 1)) {
            edits.push_back({RowEdit::move, fromEnd - 1, fromEnd - 1, prefix});
            return edits;
        }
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
