#pragma once

// The route tree built from the page table: four tab branches, the developer pages
// and the not-found page outside the shell, and the matching of a location onto it.

#include "shell/app_pages.h"
#include "shell/page_route.h"

#include <QStringList>

#include <vector>

namespace lumora::shell {

struct RouteMatch {
    enum class Kind { shell, developer, notFound };
    Kind kind = Kind::notFound;
    int branch = -1;
    // Shell: the branch's root, the page's ancestors, then the page itself. Outside the
    // shell: the one page shown.
    std::vector<PageRoute> stack;
    // The location written canonically (parameters and query encoded again).
    QString location;
};

class RouteTable {
public:
    explicit RouteTable(const AppPageRegistry& registry = appPages());

    RouteMatch match(const QString& location) const;

    // A branch's first route: "/", "/search", "/library", "/lum".
    QString initialLocation(int branch) const;

private:
    struct Node {
        QString pageId;
        QString component;
        QStringList segments;  // ":name" for a parameter
        std::vector<Node> children;
    };
    struct Branch {
        std::vector<Node> roots;
    };
    struct Matched {
        const Node* node;
        QStringList pathSegments;
        PathParams params;
    };

    static Node pageNode(const AppPage& page);
    static std::vector<Node> tabChildren(const AppPageRegistry& registry, AppTab tab,
                                         const std::optional<QString>& parentId);
    static std::vector<Node> lumChildren(const AppPageRegistry& registry,
                                         const std::optional<QString>& parentId);
    static bool matchNodes(const std::vector<Node>& nodes, const QStringList& segments,
                           qsizetype from, std::vector<Matched>& chain);
    static bool matchSegments(const Node& node, const QStringList& segments, qsizetype from,
                              Matched& matched);

    std::vector<Branch> branches_;
    std::vector<Node> developer_;
};

}  // namespace lumora::shell
