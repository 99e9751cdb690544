#pragma once

// The table of every page a location can reach, and the locations built from it.

#include "shell/routes.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace lumora::shell {

// The shell's tabs in their order; the order is the branch index of the router.
enum class AppTab { home, search, library, settings };
inline constexpr int kTabCount = 4;

// "/", "/search", "/library", "/settings".
QString tabRootPath(AppTab tab);
// The tab-root page id: "home", "search", "library", "settings".
QString tabRootId(AppTab tab);

// One routable page. `component` is the name of the QML component that shows it.
struct AppPage {
    QString id;
    QString relativePath;  // below the tab root or the parent; ":name" marks a parameter
    QString component;
    std::vector<AppTab> tabs;
    std::optional<QString> parentId;
    bool underLum = false;  // also mounted below the product page "/lum"

    bool mountedUnder(AppTab tab) const noexcept;
};

// A page id that is not in the table: a programming error, never a user's input.
class UnknownPageError : public std::invalid_argument {
public:
    explicit UnknownPageError(QString value);

    QString name() const { return QStringLiteral("id"); }
    const QString& value() const noexcept { return value_; }

private:
    QString value_;
};

class AppPageRegistry {
public:
    explicit AppPageRegistry(std::vector<AppPage> pages);

    // In table order.
    const std::vector<AppPage>& pages() const noexcept { return pages_; }

    // Throws UnknownPageError for an id not in the table.
    const AppPage& operator[](const QString& id) const;
    const AppPage* find(const QString& id) const noexcept;

    // The page's path with its parameters filled in (encoded; a missing one is empty),
    // after its ancestors' paths. Throws UnknownPageError for an unknown id or ancestor.
    QString relativePath(const QString& id, const PathParams& params = {}) const;

    // prefix + "/" + relativePath, with "?" and the encoded query when it has items.
    QString location(const QString& id, const PathParams& params = {}, const QString& prefix = {},
                     const QueryItems& query = {}) const;

    // The pages, in table order, whose parent is parentId (none: top-level pages) and
    // that are mounted under tab, respectively below "/lum".
    std::vector<const AppPage*> childrenOf(AppTab tab,
                                           const std::optional<QString>& parentId = {}) const;
    std::vector<const AppPage*> lumChildrenOf(const std::optional<QString>& parentId = {}) const;

private:
    std::vector<AppPage> pages_;
    std::unordered_map<QString, std::size_t> byId_;
};

// The program's one page table, built on first use.
const AppPageRegistry& appPages();

}  // namespace lumora::shell
