/*
 * Works out folders from the text of track paths alone, without touching the disk. A folder is
 * first stripped of trailing separators, then matched as a case-sensitive prefix that a separator
 * must follow; what remains of the path gives the child name or the segments to sort by. Listing
 * and sorting go through relative, while counting compares views in place and builds no strings.
 * Ordering, unlike matching, ignores case and rests on naturalLower. Only FolderCounter keeps
 * state between calls.
 */
#include "domain/folders.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace lumora {
namespace {

using platform::isPathSeparator;

QString trimEnd(QString path, PathStyle style) {
    // The size test also keeps back() away from an empty path.
    while (path.size() > 1 && isPathSeparator(path.back(), style))
        path.chop(1);
    return path;
}

// The part of location below folder (t = trimEnd(folder)), or nothing.
std::optional<QString> relative(const QString& t, const QString& location, PathStyle style) {
    // The size test comes first so that indexing at t.size() is valid, and it demands a character
    // after the separator. The separator test keeps "/music2/a.mp3" out of "/music".
    if (location.size() <= t.size() + 1 || !location.startsWith(t) ||
        !isPathSeparator(location[t.size()], style))
        return std::nullopt;
    return location.mid(t.size() + 1);
}

bool isDigit(QChar c) noexcept {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Compares two runs of decimal digits by value, whatever their length.
int compareDigitRuns(QStringView a, QStringView b) {
    auto stripZeros = [](QStringView s) {
        qsizetype i = 0;
        while (i < s.size() && s[i] == QLatin1Char('0'))
            ++i;
        return s.mid(i);
    };
    // Without leading zeros the longer run is the larger number, and runs of equal length order as
    // text. No integer is built, so long runs cannot overflow: "007" against "12" becomes "7"
    // against "12", giving -1.
    a = stripZeros(a);
    b = stripZeros(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int naturalLower(QStringView x, QStringView y) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < x.size() && j < y.size()) {
        const QChar c = x[i];
        const QChar d = y[j];
        // Numbers are compared only where both texts have a digit; a digit against anything else
        // goes by code unit.
        if (!isDigit(c) || !isDigit(d)) {
            if (c != d)
                return c.unicode() < d.unicode() ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        qsizetype ei = i;
        while (ei < x.size() && isDigit(x[ei]))
            ++ei;
        qsizetype ej = j;
        while (ej < y.size() && isDigit(y[ej]))
            ++ej;
        const int byValue = compareDigitRuns(x.mid(i, ei - i), y.mid(j, ej - j));
        if (byValue != 0)
            return byValue < 0 ? -1 : 1;
        // Runs equal in value can differ in length, so each index moves to its own end: "a01" and
        // "a1" leave i at 3 and j at 2.
        i = ei;
        j = ej;
    }
    // What is left decides, not the full length: "a01" sorts before "a1b" though both have three
    // characters.
    const qsizetype leftX = x.size() - i;
    const qsizetype leftY = y.size() - j;
    return leftX < leftY ? -1 : leftX > leftY ? 1 : 0;
}

}  // namespace

QString toString(const FolderNode& node) {
    return QStringLiteral("FolderNode(") + node.path + QStringLiteral(", ") +
           QString::number(node.trackCount) + QLatin1Char(')');
}

int trackCountUnder(const QString& folder, const QList<LocatedTrack>& located, PathStyle style) {
    FolderCounter counter({folder}, style);
    for (const LocatedTrack& lt : located)
        counter.add(lt.location);
    return counter.counts().front();
}

bool liesUnder(QStringView folder, QStringView location, PathStyle style) noexcept {
    while (folder.size() > 1 && isPathSeparator(folder.back(), style))
        folder.chop(1);
    // The separator test first: it turns most other folders away without a comparison.
    if (location.size() <= folder.size() + 1 || !isPathSeparator(location[folder.size()], style))
        return false;
    // From the end: library folders share their leading path and differ in their last
    // names, so another folder is told apart within a few characters.
    const QStringView head = location.first(folder.size());
    return std::equal(folder.rbegin(), folder.rend(), head.rbegin());
}

// Entry i of counts_ belongs to entry i of folders_, so a folder given twice is counted twice,
// once in each place.
FolderCounter::FolderCounter(const QStringList& folders, PathStyle style)
    : counts_(static_cast<std::size_t>(folders.size()), 0), style_(style) {
    folders_.reserve(folders.size());
    for (const QString& folder : folders)
        folders_.append(trimEnd(folder, style));
}

// Looks at all the folders without stopping at a match, because nested folders each count the same
// location.
void FolderCounter::count(QStringView head, QStringView tail, int by) noexcept {
    const qsizetype size = head.size() + tail.size();
    for (qsizetype i = 0; i < folders_.size(); ++i) {
        const QStringView folder = folders_.at(i);
        const qsizetype n = folder.size();
        // As in liesUnder: the separator first, then the name from its end.
        if (size <= n + 1)
            continue;
        bool inside = false;
        // The character after the folder lies in head here. With an empty tail the size test above
        // always leads to this branch.
        if (n < head.size()) {
            inside = isPathSeparator(head[n], style_) &&
                     std::equal(folder.rbegin(), folder.rend(), head.first(n).rbegin());
        } else {
            // The head, which tracks share, before the tail, which is each track's own
            // and rarely in the cache.
            const QStringView rest = tail.first(n - head.size() + 1);
            // Here rest is the folder's share of tail plus one character, which must be the
            // separator. For head "/m/", tail "a/x.mp3" and folder "/m/a", rest is "a/": the
            // folder's first three characters equal head and its "a" equals rest without the
            // slash.
            inside = folder.first(head.size()) == head && isPathSeparator(rest.back(), style_) &&
                     folder.sliced(head.size()) == rest.first(rest.size() - 1);
        }
        if (inside)
            counts_[static_cast<std::size_t>(i)] += by;
    }
}

QList<FolderNode> folderChildrenOf(const QString& folder, const QList<LocatedTrack>& located,
                                   PathStyle style) {
    const QString t = trimEnd(folder, style);
    const auto isSeparator = [style](QChar c) { return isPathSeparator(c, style); };
    struct Child {
        QString path;
        int count = 0;
    };
    QHash<QString, Child> children;
    for (const LocatedTrack& lt : located) {
        const auto r = relative(t, lt.location, style);
        if (!r)
            continue;
        const auto sep = std::find_if(r->begin(), r->end(), isSeparator);
        if (sep == r->end())
            continue;  // lies directly in the folder
        const QString name = r->left(sep - r->begin());
        // A new name starts at count 0. The reference is used only within this pass, as a later
        // insertion may move the entries.
        Child& child = children[name];
        ++child.count;
        // Takes the separator from the location itself: "/m" and "/m/a/b/x.mp3" give "/m/a".
        child.path = t + lt.location[t.size()] + name;
    }
    // The hash has no useful order, so the names are sorted here.
    QStringList names = children.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return naturalCompare(a, b) < 0; });
    QList<FolderNode> nodes;
    nodes.reserve(names.size());
    for (const QString& name : names) {
        const Child& child = children[name];
        nodes.append({child.path, name, child.count});
    }
    return nodes;
}

QStringList trackIdsInFolder(const QString& folder, const QList<LocatedTrack>& located,
                             bool recursive, PathStyle style) {
    const QString t = trimEnd(folder, style);
    struct Kept {
        QString id;
        QStringList segments;
    };
    std::vector<Kept> kept;
    for (const LocatedTrack& lt : located) {
        const auto r = relative(t, lt.location, style);
        if (!r)
            continue;
        // Lowered once per track, so the sort need not do it at each comparison. A single segment
        // is a file directly in the folder.
        QStringList segments = r->toLower().split(platform::pathSeparatorPattern(style));
        if (recursive || segments.size() == 1)
            kept.push_back({lt.id, std::move(segments)});
    }
    // Stable, so tracks whose paths compare equal, such as those differing only in case, keep
    // their order from located.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return compareSegments(a.segments, b.segments) < 0;
    });
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(kept.size()));
    for (const Kept& k : kept)
        ids.append(k.id);
    return ids;
}

int naturalCompare(const QString& x, const QString& y) {
    return naturalLower(x.toLower(), y.toLower());
}

// Upper-case input would be ordered by code unit, putting "B" before "a".
int naturalCompareLowered(QStringView x, QStringView y) {
    return naturalLower(x, y);
}

int compareSegments(const QStringList& a, const QStringList& b) {
    const qsizetype shorter = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < shorter; ++k) {
        if (a[k] == b[k])
            continue;
        // A last segment is the file name: "b.mp3" comes before "a/z.mp3", because the first path
        // ends at the segment where they differ.
        const bool aEnds = k == a.size() - 1;
        const bool bEnds = k == b.size() - 1;
        if (aEnds != bEnds)
            return aEnds ? -1 : 1;  // files of a folder before its subfolders
        return naturalLower(a[k], b[k]);
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

QString lastSegment(const QString& path, PathStyle style) {
    const QStringList segments =
        trimEnd(path, style).split(platform::pathSeparatorPattern(style), Qt::SkipEmptyParts);
    // A path of separators alone has no segments and is returned unchanged; "/m/Rock/" gives
    // "Rock".
    return segments.isEmpty() ? path : segments.last();
}

}  // namespace lumora
