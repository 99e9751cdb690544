/*
 * Keeps a stack of pages for each tab, plus at most one page outside them that covers the current
 * tab, and turns locations into changes of these. A navigation takes a snapshot, changes the state
 * through the private helpers and ends in finish, which compares, emits the general signals,
 * schedules the history record and runs the close callbacks. Each entry gets a fresh key, so two
 * visits to one location stay distinct; key 0 means no page. The stack signals are emitted during
 * the change, before the current branch is settled.
 */
#include "shell/app_router.h"

#include <QMetaObject>

#include <utility>

namespace lumora::shell {

AppRouter::AppRouter(NavigationHistory& history, DeveloperToolsReader developerTools,
                     QObject* parent)
    : QObject(parent), history_(history), developerTools_(std::move(developerTools)) {
    // Only the first branch is filled here; the others stay empty until a navigation or
    // switchBranch first needs them.
    for (const PageRoute& route : table_.match(QStringLiteral("/")).stack)
        stacks_[0].push_back({nextKey_++, route});
    history_.setNavigator([this](const QString& location) { go(location); });
    scheduleRecording();
}

AppRouter::~AppRouter() {
    // The navigator captures this, so it has to be cleared before the router goes. The history
    // must outlive the router.
    history_.setNavigator({});
}

PageRoute AppRouter::outsideRoute() const {
    return outside_ ? outside_->route : PageRoute{};
}

PageRoute AppRouter::currentRoute() const {
    if (outside_)
        return outside_->route;
    const auto& stack = stacks_[static_cast<std::size_t>(currentBranch_)];
    return stack.empty() ? PageRoute{} : stack.back().route;
}

bool AppRouter::canPop() const noexcept {
    return outside_.has_value() || stacks_[static_cast<std::size_t>(currentBranch_)].size() > 1;
}

std::vector<PageRoute> AppRouter::stackOf(int branch) const {
    std::vector<PageRoute> routes;
    if (branch < 0 || branch >= kTabCount)
        return routes;
    for (const Entry& entry : stacks_[static_cast<std::size_t>(branch)])
        routes.push_back(entry.route);
    return routes;
}

QVariantList AppRouter::stack(int branch) const {
    QVariantList list;
    for (const PageRoute& route : stackOf(branch))
        list.append(QVariant::fromValue(route));
    return list;
}

QString AppRouter::initialLocation(int branch) const {
    return table_.initialLocation(branch);
}

RouteMatch AppRouter::resolve(const QString& location, bool* redirected) const {
    RouteMatch match = table_.match(location);
    // A missing reader counts as developer tools being off, so the location then resolves to "/".
    const bool guarded =
        match.kind == RouteMatch::Kind::developer && !(developerTools_ && developerTools_());
    if (redirected)
        *redirected = guarded;
    return guarded ? table_.match(QStringLiteral("/")) : match;
}

void AppRouter::go(const QString& location) {
    const Snapshot before = snapshot();
    apply(resolve(location));
    finish(before);
}

int AppRouter::push(const QString& location) {
    return push(location, {});
}

int AppRouter::push(const QString& location, PushCompletion onClosed) {
    const Snapshot before = snapshot();
    bool redirected = false;
    const RouteMatch match = resolve(location, &redirected);
    int key = 0;
    if (redirected) {
        apply(match);  // nothing was pushed
    } else if (match.kind == RouteMatch::Kind::shell) {
        // Only the last page of the match is pushed, onto whatever the branch already holds. With
        // 2 pages there, routes has 3, replaceStack keeps the first 2 and creates one entry. An
        // empty branch first gets the stack of its initial location, so there is a page to go back
        // to.
        std::vector<PageRoute> routes = stackOf(match.branch);
        if (routes.empty())
            routes = table_.match(table_.initialLocation(match.branch)).stack;
        routes.push_back(match.stack.back());
        key = replaceStack(match.branch, routes);
        closeOutside();
        showBranch(match.branch);
    } else {
        key = showOutside(match.stack.front());
    }
    // The callback waits under the key of its page. Key 0 means the push was redirected, so no
    // page will ever close and finish runs the callback right away.
    if (onClosed) {
        if (key != 0)
            completions_[key] = std::move(onClosed);
        else
            due_.push_back(std::move(onClosed));
    }
    finish(before);
    return key;
}

void AppRouter::pop() {
    const Snapshot before = snapshot();
    if (outside_) {
        closeOutside();
    } else {
        auto& stack = stacks_[static_cast<std::size_t>(currentBranch_)];
        // The last page of a branch cannot be popped; returning here emits and records nothing.
        if (stack.size() <= 1)
            return;
        const int key = stack.back().key;
        stack.pop_back();
        closed(key);
        emit branchStackChanged(currentBranch_, static_cast<int>(stack.size()), {});
    }
    finish(before);
}

void AppRouter::switchBranch(int index, bool initialLocation) {
    if (index < 0 || index >= kTabCount)
        return;
    if (initialLocation || stacks_[static_cast<std::size_t>(index)].empty()) {
        go(table_.initialLocation(index));
        return;
    }
    const Snapshot before = snapshot();
    closeOutside();
    showBranch(index);
    finish(before);
}

int AppRouter::apply(const RouteMatch& match) {
    if (match.kind != RouteMatch::Kind::shell)
        return showOutside(match.stack.front());
    const int key = replaceStack(match.branch, match.stack);
    closeOutside();
    showBranch(match.branch);
    return key;
}

// Keeps the leading entries whose paths agree, with their keys, and replaces the rest. Going from
// A, B, C to A, D keeps 1, closes C and then B, and pushes D; branchStackChanged carries 1 and the
// list with D. The routes must not be empty, as the last one is read.
int AppRouter::replaceStack(int branch, const std::vector<PageRoute>& routes) {
    auto& stack = stacks_[static_cast<std::size_t>(branch)];
    std::size_t kept = 0;
    while (kept < stack.size() && kept < routes.size() &&
           stack[kept].route.path == routes[kept].path)
        ++kept;
    // Only the page the location names takes its query from it; a kept page below
    // keeps its own (the search results under an album opened from them).
    const bool updated = kept == routes.size() && stack[kept - 1].route != routes.back();
    if (updated)
        stack[kept - 1].route = routes.back();
    const bool removed = stack.size() > kept;
    while (stack.size() > kept) {
        closed(stack.back().key);
        stack.pop_back();
    }
    QVariantList pushed;
    for (std::size_t i = kept; i < routes.size(); ++i) {
        stack.push_back({nextKey_++, routes[i]});
        pushed.append(QVariant::fromValue(routes[i]));
    }
    if (removed || !pushed.isEmpty())
        emit branchStackChanged(branch, static_cast<int>(kept), pushed);
    if (updated)
        emit routeUpdated(branch, static_cast<int>(kept) - 1, stack[kept - 1].route);
    return stack.back().key;
}

// The old outside page is closed even if the new one has the same location, so it always gets a
// new key.
int AppRouter::showOutside(PageRoute route) {
    closeOutside();
    outside_ = Entry{nextKey_++, std::move(route)};
    return outside_->key;
}

void AppRouter::closeOutside() {
    if (!outside_)
        return;
    closed(outside_->key);
    outside_.reset();
}

void AppRouter::showBranch(int branch) {
    currentBranch_ = branch;
}

// Only collects the key; finish reports it once the new state is complete, so listeners do not see
// a half-made change.
void AppRouter::closed(int key) {
    closedKeys_.push_back(key);
}

AppRouter::Snapshot AppRouter::snapshot() const {
    const auto& stack = stacks_[static_cast<std::size_t>(currentBranch_)];
    return {currentBranch_, outside_ ? outside_->key : 0, stack.empty() ? 0 : stack.back().key,
            location()};
}

void AppRouter::finish(const Snapshot& before) {
    const Snapshot after = snapshot();
    if (after.branch != before.branch)
        emit currentBranchChanged();
    if (after.outsideKey != before.outsideKey)
        emit outsideChanged();
    // The keys are compared too, because pushing the current location again gives a new page with
    // the same location.
    if (after.location != before.location || after.topKey != before.topKey ||
        after.outsideKey != before.outsideKey)
        emit locationChanged();

    scheduleRecording();

    // Both lists are emptied before anything runs, so a slot or callback that navigates again
    // starts with its own lists. A completion is moved out and erased first, so it runs once,
    // after the close signals.
    std::vector<PushCompletion> due = std::exchange(due_, {});
    for (const int key : std::exchange(closedKeys_, {})) {
        if (auto it = completions_.find(key); it != completions_.end()) {
            due.push_back(std::move(it->second));
            completions_.erase(it);
        }
        emit pushedPageClosed(key);
    }
    for (const PushCompletion& done : due)
        done();
}

// The location is read when the queued call runs, so several navigations in one turn of the event
// loop all record the last one, and passing locations stay out of the history.
void AppRouter::scheduleRecording() {
    // Queued on the router itself, so a call still waiting when it goes is dropped.
    QMetaObject::invokeMethod(
        this, [this] { history_.record(location()); }, Qt::QueuedConnection);
}

}  // namespace lumora::shell
