#include "domain/folder_groups.h"

#include <algorithm>

namespace lumora {
namespace {

using platform::isPathSeparator;

QString trimEnd(QString path) {
    while (path.size() > 1 && isPathSeparator(path.back()))
        path.chop(1);
    return path;
}

qsizetype separatorFrom(QStringView path, qsizetype from) noexcept {
    for (qsizetype i = from; i < path.size(); ++i) {
        if (isPathSeparator(path[i]))
            return i;
    }
    return -1;
}

// Whether the locations of a folder lie below t (trimmed): the separators of a location
// are all in its folder, so the folder decides alone, but for a file name so short that
// the location ends at the separator after t (see lies()).
bool folderUnder(QStringView t, QStringView folder) noexcept {
    return folder.size() > t.size() && isPathSeparator(folder[t.size()]) &&
           folder.first(t.size()) == t;
}

// A location of a folder under t lies below t when it goes on past the separator.
bool lies(QStringView t, QStringView folder, QStringView name) noexcept {
    return folder.size() + name.size() > t.size() + 1;
}

// The members of group that lie below t (the folder under t).
int countBelow(QStringView t, const FolderGroups& groups, const FolderGroups::Group& group) {
    if (group.folder.size() > t.size() + 1)
        return static_cast<int>(group.members.size());
    return static_cast<int>(std::count_if(
        group.members.begin(), group.members.end(),
        [&](qsizetype m) { return lies(t, group.folder, groups.fileName(m)); }));
}

// Orders lower-case relative folders (each ending in a separator, or empty): at the first
// segment that differs, by natural order; a folder before those below it.
bool folderBefore(QStringView a, QStringView b) {
    qsizetype i = 0;
    for (;;) {
        const qsizetype endA = separatorFrom(a, i);
        const qsizetype endB = separatorFrom(b, i);
        if (endA < 0 || endB < 0)
            return endA < 0 && endB >= 0;
        const QStringView x = a.sliced(i, endA - i);
        const QStringView y = b.sliced(i, endB - i);
        if (x != y)
            return naturalCompareLowered(x, y) < 0;
        i = endA + 1;
    }
}

}  // namespace

FolderGroups FolderGroups::of(const QList<Track>& tracks) {
    FolderGroups groups;
    groups.names_.reserve(static_cast<std::size_t>(tracks.size()));
    for (const Track& track : tracks)
        groups.add(track.locationFolder(), track.locationFileName());
    return groups;
}

void FolderGroups::add(const QString& folder, QStringView fileName) {
    const qsizetype member = static_cast<qsizetype>(names_.size());
    if (folder.isEmpty()) {
        // A bare name, or one ending in a separator: split here as a folder would be.
        qsizetype cut = fileName.size();
        while (cut > 0 && !isPathSeparator(fileName[cut - 1]))
            --cut;
        if (cut > 0) {
            names_.push_back(fileName.sliced(cut));
            const QString head = fileName.first(cut).toString();
            auto it = byFolder_.find(head);
            if (it == byFolder_.end()) {
                it = byFolder_.insert(head, groups_.size());
                groups_.push_back({head, {}});
            }
            groups_[*it].members.push_back(member);
            return;
        }
    }
    names_.push_back(fileName);
    // Tracks sharing a folder's text are told by where it lies, without reading it.
    const auto shared = byText_.constFind(folder.constData());
    if (shared != byText_.cend() && groups_[*shared].folder.size() == folder.size()) {
        groups_[*shared].members.push_back(member);
        return;
    }
    auto it = byFolder_.find(folder);
    if (it == byFolder_.end()) {
        it = byFolder_.insert(folder, groups_.size());
        groups_.push_back({folder, {}});
    }
    byText_.insert(folder.constData(), *it);
    groups_[*it].members.push_back(member);
}

QList<FolderNode> FolderGroups::childrenOf(const QString& folder) const {
    const QString t = trimEnd(folder);
    struct Child {
        QString path;
        QString name;
        QString lowered;
        int count = 0;
    };
    QHash<QStringView, std::size_t> at;
    std::vector<Child> children;
    for (const FolderGroups::Group& group : groups_) {
        const QStringView f = group.folder;
        // Below t and not directly in it (those lie in the folder itself).
        if (f.size() <= t.size() + 1 || !folderUnder(t, f))
            continue;
        const QStringView rest = f.sliced(t.size() + 1);
        const QStringView name = rest.first(separatorFrom(rest, 0));
        auto it = at.find(name);
        if (it == at.end()) {
            it = at.insert(name, children.size());
            const QString named = name.toString();
            QString path = t + f[t.size()];
            path += name;
            children.push_back({std::move(path), named, named.toLower(), 0});
        }
        children[*it].count += static_cast<int>(group.members.size());
    }
    std::vector<std::size_t> order(children.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // As the per-location read: by name, the first seen first among equals.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return naturalCompareLowered(children[a].lowered, children[b].lowered) < 0;
    });
    QList<FolderNode> nodes;
    nodes.reserve(static_cast<qsizetype>(children.size()));
    for (std::size_t i : order) {
        const Child& child = children[i];
        nodes.append({child.path, child.name, child.count});
    }
    return nodes;
}

std::vector<int> FolderGroups::countsUnder(const QStringList& folders) const {
    std::vector<int> counts;
    counts.reserve(static_cast<std::size_t>(folders.size()));
    for (const QString& folder : folders) {
        const QString t = trimEnd(folder);
        int count = 0;
        for (const FolderGroups::Group& group : groups_) {
            if (folderUnder(t, group.folder))
                count += countBelow(t, *this, group);
        }
        counts.push_back(count);
    }
    return counts;
}

std::vector<qsizetype> FolderGroups::membersIn(const QString& folder, bool recursive) const {
    const QString t = trimEnd(folder);
    // The folders below, by their lower-case path below t: folders told apart only by
    // case are one folder to the order, their tracks sorted together.
    struct Kept {
        QString relative;
        std::vector<qsizetype> members;
    };
    QHash<QString, std::size_t> at;
    std::vector<Kept> kept;
    for (const FolderGroups::Group& group : groups_) {
        const QStringView f = group.folder;
        if (!folderUnder(t, f) || (!recursive && f.size() != t.size() + 1))
            continue;
        const QString relative = f.sliced(t.size() + 1).toString().toLower();
        auto it = at.find(relative);
        if (it == at.end()) {
            it = at.insert(relative, kept.size());
            kept.push_back({relative, {}});
        }
        for (const qsizetype m : group.members) {
            if (lies(t, f, fileName(m)))
                kept[*it].members.push_back(m);
        }
    }
    std::vector<std::size_t> order(kept.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return folderBefore(kept[a].relative, kept[b].relative);
    });
    std::vector<qsizetype> out;
    for (const std::size_t i : order) {
        std::vector<qsizetype>& members = kept[i].members;
        // Merged folders keep the members in the order they were added.
        std::sort(members.begin(), members.end());
        std::vector<std::pair<QString, qsizetype>> named;
        named.reserve(members.size());
        for (const qsizetype m : members)
            named.emplace_back(fileName(m).toString().toLower(), m);
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
            return naturalCompareLowered(a.first, b.first) < 0;
        });
        for (const auto& [name, m] : named)
            out.push_back(m);
    }
    return out;
}

QList<FolderNode> FolderGroups::foldersHoldingTracks(const QStringList& roots) const {
    const std::vector<int> counts = countsUnder(roots);
    struct Node {
        FolderNode node;
        QString lowered;
    };
    std::vector<Node> nodes;
    for (qsizetype r = 0; r < roots.size(); ++r) {
        const int count = counts[static_cast<std::size_t>(r)];
        if (count <= 0)
            continue;
        const QString& root = roots[r];
        nodes.push_back({{root, root, count}, root.toLower()});
        // Every folder below the root is a leading part of a folder holding tracks under
        // it, ending before one of its separators.
        const QString t = trimEnd(root);
        QHash<QStringView, int> below;
        std::vector<QStringView> firstSeen;
        for (const FolderGroups::Group& group : groups_) {
            const QStringView f = group.folder;
            if (!folderUnder(t, f))
                continue;
            const int n = countBelow(t, *this, group);
            for (qsizetype at = t.size() + 1; at < f.size(); ++at) {
                if (!isPathSeparator(f[at]))
                    continue;
                const QStringView sub = f.first(at);
                const auto it = below.find(sub);
                if (it != below.end()) {
                    *it += n;
                } else {
                    below.insert(sub, n);
                    firstSeen.push_back(sub);
                }
            }
        }
        for (const QStringView folder : firstSeen) {
            qsizetype start = folder.size();
            while (start > t.size() + 1 && !isPathSeparator(folder[start - 1]))
                --start;
            const QString path = folder.toString();
            nodes.push_back(
                {{path, folder.mid(start).toString(), below.value(folder)}, path.toLower()});
        }
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node& a, const Node& b) { return a.lowered < b.lowered; });
    QList<FolderNode> out;
    out.reserve(static_cast<qsizetype>(nodes.size()));
    for (Node& n : nodes)
        out.push_back(std::move(n.node));
    return out;
}

}  // namespace lumora
