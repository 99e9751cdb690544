#pragma once

// appRouterProvider: the router of the navigation shell.
//
// The shell has four tab branches (home, search, library, settings; the index is the
// tab's order), each keeping a stack of pages while another is shown. A location
// belongs to one branch: "/search…" to search, "/library…" to library, "/lum…" and
// "/settings…" to settings, the rest to home. The settings branch opens at "/lum" the
// first time it is shown; the router starts at "/". Developer pages ("/dev/…", while
// developer tools are on) and the not-found page are shown outside the shell, over
// the whole window, while the branches keep their stacks underneath.
//
// What a view does with it. Each branch is a StackView built from stack(branch) once
// (empty for a branch never shown), then kept in step by applying two signals, in the
// order they come:
//   - branchStackChanged(branch, keptDepth, pushedRoutes): pop the branch's view down
//     to keptDepth pages (keptDepth 0: clear it), then push pushedRoutes in order, each
//     as a page of its route's `component` with the route as its `route` property;
//   - routeUpdated(branch, depth, route): set the `route` property of the page at
//     depth; the page stays (the search root while a query is typed, a folder page
//     going to another folder).
// A go keeps the pages whose path is unchanged at the same depth; of those only the
// page the location names takes the location's query, the pages below keep theirs.
// The view shows the StackView of currentBranch while shellShown, else a page of
// outsideRoute over the whole window. Both signals come before currentBranchChanged,
// outsideChanged and locationChanged of the same navigation; pushedPageClosed comes
// last. Handlers of these signals must not navigate.
//
// After each navigation a queued call records the location in NavigationHistory (one
// recording per navigation, whatever it changed); calls still queued when the router
// goes are dropped.

#include "shell/navigation_history.h"
#include "shell/page_route.h"
#include "shell/route_table.h"

#include <QObject>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumora::shell {

class AppRouter final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY currentBranchChanged)
    Q_PROPERTY(bool shellShown READ shellShown NOTIFY outsideChanged)
    // The page shown outside the shell; not valid while the shell is shown.
    Q_PROPERTY(lumora::shell::PageRoute outsideRoute READ outsideRoute NOTIFY outsideChanged)
    // The page on screen: the current branch's top page, or the page outside the shell.
    Q_PROPERTY(lumora::shell::PageRoute currentRoute READ currentRoute NOTIFY locationChanged)
    // The full location text of that page (path and, when present, "?" and the query).
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    // Whether pop() would close a page.
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)

public:
    // Reads whether developer tools are on; asked at each navigation to a developer page.
    using DeveloperToolsReader = std::function<bool()>;
    // Called once when a pushed page leaves its stack (popped, or replaced by a go).
    using PushCompletion = std::function<void()>;

    explicit AppRouter(NavigationHistory& history, DeveloperToolsReader developerTools = {},
                       QObject* parent = nullptr);
    ~AppRouter() override;

    int currentBranch() const noexcept { return currentBranch_; }
    bool shellShown() const noexcept { return !outside_.has_value(); }
    PageRoute outsideRoute() const;
    PageRoute currentRoute() const;
    QString location() const { return currentRoute().location; }
    bool canPop() const noexcept;

    // The pages of a branch, root first; empty for a branch never shown.
    std::vector<PageRoute> stackOf(int branch) const;
    Q_INVOKABLE QVariantList stack(int branch) const;
    // Where a branch opens: "/", "/search", "/library", "/lum".
    Q_INVOKABLE QString initialLocation(int branch) const;

    // Replaces the stack of the location's branch with the stack the location implies
    // (root, ancestors, page) and shows that branch.
    Q_INVOKABLE void go(const QString& location);

    // Puts the location's page on top of its branch's stack and shows that branch.
    // Returns the key that pushedPageClosed reports when the page leaves its stack;
    // 0 when nothing was pushed (a developer page without developer tools goes to "/").
    Q_INVOKABLE int push(const QString& location);
    // The same; onClosed runs when the page leaves its stack (at once when nothing was
    // pushed). It does not run when the router goes first.
    int push(const QString& location, PushCompletion onClosed);

    // Closes the page outside the shell, else the top page of the current branch;
    // never a branch's root.
    Q_INVOKABLE void pop();

    // Shows a branch with the stack it kept; a branch never shown, or any branch when
    // initialLocation is set, goes to the branch's first location.
    Q_INVOKABLE void switchBranch(int index, bool initialLocation = false);

signals:
    void branchStackChanged(int branch, int keptDepth, const QVariantList& pushedRoutes);
    void routeUpdated(int branch, int depth, const lumora::shell::PageRoute& route);
    void currentBranchChanged();
    void outsideChanged();
    void locationChanged();
    void pushedPageClosed(int key);

private:
    struct Entry {
        int key = 0;
        PageRoute route;
    };
    struct Snapshot {
        int branch;
        int outsideKey;
        int topKey;
        QString location;
    };

    // The match of location; "/" for a developer page without developer tools.
    RouteMatch resolve(const QString& location, bool* redirected = nullptr) const;
    // Shows what match names, as go does; returns the key of the page shown.
    int apply(const RouteMatch& match);
    // Makes routes the stack of branch, keeping the entries whose path is unchanged at
    // the same depth, and tells the views. Returns the key of the top entry.
    int replaceStack(int branch, const std::vector<PageRoute>& routes);
    // By value: the route may be the outside entry's own, which closing it releases.
    int showOutside(PageRoute route);
    void closeOutside();
    void showBranch(int branch);
    void closed(int key);
    Snapshot snapshot() const;
    // Tells what changed since before, queues the recording and runs the completions
    // of the pages that closed.
    void finish(const Snapshot& before);
    void scheduleRecording();

    NavigationHistory& history_;
    DeveloperToolsReader developerTools_;
    RouteTable table_;
    std::array<std::vector<Entry>, kTabCount> stacks_;
    int currentBranch_ = 0;
    std::optional<Entry> outside_;
    int nextKey_ = 1;
    std::unordered_map<int, PushCompletion> completions_;
    std::vector<int> closedKeys_;
    std::vector<PushCompletion> due_;
};

}  // namespace lumora::shell
