/*
 * Builds a tree of page patterns from the page registry and resolves a location against it into
 * the stack of pages to show. The constructor makes one branch per tab plus a flat list of
 * developer pages, and the table doesn't change after that. match() splits the path into segments
 * and lets matchNodes() search the branches depth first, then compares the developer pages, then
 * falls back to the not-found page. A chain of matched nodes becomes one PageRoute per level, from
 * the root down to the named page.
 */
#include "shell/route_table.h"

namespace lumora::shell {

namespace {

struct RootDef {
    const char* id;
    const char* path;
    const char* component;
};

constexpr RootDef kLumRoot{"lum", "/lum", "LumPage"};

constexpr RootDef kDeveloperPages[] = {
    {"dev.tokens", "/dev/tokens", "TokensDemoPage"},
    {"dev.components", "/dev/components", "ComponentsGalleryPage"},
    {"dev.usb", "/dev/usb", "UsbSpikePage"},
    {"dev.aaudio", "/dev/aaudio", "AaudioSpikePage"},
    {"dev.playback-log", "/dev/playback-log", "PlaybackLogPage"},
};

// Only one leading slash is dropped, and empty parts are kept: "/" gives no segments, "/library"
// gives one, and "/library/" gives "library" and an empty segment, so it doesn't match the pattern
// "/library".
QStringList segmentsOf(const QString& path) {
    QString trimmed = path;
    if (trimmed.startsWith(QLatin1Char('/')))
        trimmed.remove(0, 1);
    if (trimmed.isEmpty())
        return {};
    return trimmed.split(QLatin1Char('/'));
}

QString pathOf(const QStringList& segments) {
    return QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

bool isParameter(const QString& segment) {
    // A lone ":" has no name to store a value under, so it counts as literal text.
    return segment.size() > 1 && segment.startsWith(QLatin1Char(':'));
}

// Query keys a page reads even when the location leaves them out.
void addQueryDefaults(const QString& pageId, QVariantMap& query) {
    const auto ensure = [&query](const char* key) {
        // A value the location gave is kept; only a missing key is added, as an empty string.
        if (!query.contains(QLatin1String(key)))
            query.insert(QString::fromLatin1(key), QString());
    };
    if (pageId == QLatin1String("search"))
        ensure("q");
    else if (pageId == QLatin1String("folder"))
        ensure("path");
}

// A page shown outside the shell: its location is the path as given and the query.
RouteMatch outsideMatch(RouteMatch::Kind kind, const QString& id, const QString& component,
                        const QString& path, const QueryItems& query) {
    PageRoute route;
    route.pageId = id;
    route.component = component;
    route.path = path;
    route.location = withQuery(path, query);
    route.query = queryMap(query);
    RouteMatch match;
    match.kind = kind;
    // Read before the route is moved into the stack on the next line. The match's branch keeps its
    // default of -1, as for anything outside the shell.
    match.location = route.location;
    match.stack.push_back(std::move(route));
    return match;
}

RouteMatch notFound(const QString& path, const QueryItems& query) {
    return outsideMatch(RouteMatch::Kind::notFound, QStringLiteral("notFound"),
                        QStringLiteral("NotFoundPage"), path, query);
}

}  // namespace

RouteTable::Node RouteTable::pageNode(const AppPage& page) {
    return Node{page.id, page.component, segmentsOf(page.relativePath), {}};
}

std::vector<RouteTable::Node> RouteTable::tabChildren(const AppPageRegistry& registry, AppTab tab,
                                                      const std::optional<QString>& parentId) {
    std::vector<Node> nodes;
    for (const AppPage* page : registry.childrenOf(tab, parentId)) {
        Node node = pageNode(*page);
        // Recursion follows the registry's parent ids, so the nesting of nodes mirrors the nesting
        // of pages. It ends at pages without children, which means the parent links must not form
        // a cycle.
        node.children = tabChildren(registry, tab, page->id);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<RouteTable::Node> RouteTable::lumChildren(const AppPageRegistry& registry,
                                                      const std::optional<QString>& parentId) {
    std::vector<Node> nodes;
    for (const AppPage* page : registry.lumChildrenOf(parentId)) {
        Node node = pageNode(*page);
        node.children = lumChildren(registry, page->id);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

RouteTable::RouteTable(const AppPageRegistry& registry) {
    static const char* const rootComponents[] = {"HomePage", "SearchPage", "LibraryPage",
                                                 "SettingsPage"};
    // The loop index serves as the tab's value, the index into rootComponents and the later branch
    // number, so the array must keep the order of AppTab and have an entry for each tab.
    for (int i = 0; i < kTabCount; ++i) {
        const auto tab = static_cast<AppTab>(i);
        Branch branch;
        // The settings branch has two roots. This one goes in first because initialLocation()
        // takes the front root, which makes the branch open at "/lum" rather than at the settings
        // page.
        if (tab == AppTab::settings) {
            branch.roots.push_back(Node{QString::fromLatin1(kLumRoot.id),
                                        QString::fromLatin1(kLumRoot.component),
                                        segmentsOf(QString::fromLatin1(kLumRoot.path)),
                                        lumChildren(registry, std::nullopt)});
        }
        branch.roots.push_back(Node{tabRootId(tab), QString::fromLatin1(rootComponents[i]),
                                    segmentsOf(tabRootPath(tab)),
                                    tabChildren(registry, tab, std::nullopt)});
        branches_.push_back(std::move(branch));
    }
    for (const RootDef& page : kDeveloperPages) {
        developer_.push_back(Node{QString::fromLatin1(page.id),
                                  QString::fromLatin1(page.component),
                                  segmentsOf(QString::fromLatin1(page.path)),
                                  {}});
    }
}

QString RouteTable::initialLocation(int branch) const {
    if (branch < 0 || branch >= static_cast<int>(branches_.size()))
        return QStringLiteral("/");
    return pathOf(branches_[static_cast<std::size_t>(branch)].roots.front().segments);
}

// Compares one node's pattern with the segments starting at from, and fills matched as it goes. A
// failure can leave matched half filled, so the caller starts each node with a fresh one.
bool RouteTable::matchSegments(const Node& node, const QStringList& segments, qsizetype from,
                               Matched& matched) {
    if (from + node.segments.size() > segments.size())
        return false;
    matched.node = &node;
    for (qsizetype i = 0; i < node.segments.size(); ++i) {
        const QString& pattern = node.segments[i];
        const QString& actual = segments[from + i];
        if (isParameter(pattern)) {
            // The value is decoded for the page and encoded again for the path, so different
            // spellings of one value end in the same location. With the pattern ":id", the segment
            // "al%201" stores id as "al 1" and puts "al%201" back in the path. A value that
            // decodes to nothing is no match.
            const QString value = decodeComponent(actual);
            if (value.isEmpty())
                return false;
            matched.params.insert(pattern.mid(1), value);
            matched.pathSegments.append(encodeComponent(value));
        } else {
            if (pattern != actual)
                return false;
            matched.pathSegments.append(actual);
        }
    }
    return true;
}

// Finds the first chain of nodes, parent to child, that uses up all the segments. On success chain
// holds that path from the root; on failure it is as it was at the call. Siblings are tried in
// order, so where a literal and a parameter both fit, the earlier one wins.
bool RouteTable::matchNodes(const std::vector<Node>& nodes, const QStringList& segments,
                            qsizetype from, std::vector<Matched>& chain) {
    for (const Node& node : nodes) {
        Matched matched{nullptr, {}, {}};
        if (!matchSegments(node, segments, from, matched))
            continue;
        const qsizetype next = from + node.segments.size();
        chain.push_back(std::move(matched));
        // A node that fits but leaves segments over counts only if its children take the rest;
        // otherwise it is popped and the next sibling is tried. A node without segments fits
        // anywhere and passes the same from on to its children.
        if (next == segments.size() || matchNodes(node.children, segments, next, chain))
            return true;
        chain.pop_back();
    }
    return false;
}

RouteMatch RouteTable::match(const QString& location) const {
    const LocationParts parts = splitLocation(location);
    const QueryItems query = parseQuery(parts.query);
    if (!parts.path.startsWith(QLatin1Char('/')))
        return notFound(parts.path, query);
    const QStringList segments = segmentsOf(parts.path);

    // Branches are tried in tab order, and the first one that takes the whole path decides the
    // result.
    for (std::size_t b = 0; b < branches_.size(); ++b) {
        std::vector<Matched> chain;
        if (!matchNodes(branches_[b].roots, segments, 0, chain))
            continue;
        RouteMatch result;
        result.kind = RouteMatch::Kind::shell;
        result.branch = static_cast<int>(b);
        QStringList pathSegments;
        PathParams params;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const Matched& m = chain[i];
            // Segments and parameters add up along the chain, so each page's route carries those
            // of its ancestors too. For "/library/x" matched by a root and one child, the stack
            // gets the paths "/library" and "/library/x".
            pathSegments += m.pathSegments;
            params.insert(m.params);
            // Only the page the location names gets its query.
            const bool named = i + 1 == chain.size();
            PageRoute route;
            route.pageId = m.node->pageId;
            route.component = m.node->component;
            route.path = pathOf(pathSegments);
            route.location = named ? withQuery(route.path, query) : route.path;
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                route.params.insert(it.key(), it.value());
            if (named)
                route.query = queryMap(query);
            // Runs for ancestors as well, whose query is otherwise empty: a search root beneath
            // another page still has "q". The location is already written, so added defaults don't
            // show in it.
            addQueryDefaults(route.pageId, route.query);
            route.branch = result.branch;
            result.stack.push_back(std::move(route));
        }
        // The chain holds at least one node after a successful match, so back() is valid here.
        result.location = result.stack.back().location;
        return result;
    }

    // Developer pages are compared whole and undecoded, without parameters or children, and only
    // after no branch has matched.
    for (const Node& page : developer_) {
        if (page.segments == segments)
            return outsideMatch(RouteMatch::Kind::developer, page.pageId, page.component,
                                parts.path, query);
    }
    return notFound(parts.path, query);
}

}  // namespace lumora::shell
