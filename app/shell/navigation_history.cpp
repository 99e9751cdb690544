#include "shell/navigation_history.h"

#include "shell/routes.h"

#include <utility>

namespace lumora::shell {

std::optional<QString> NavigationHistoryState::current() const {
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return std::nullopt;
    return entries.at(index);
}

bool isSearchLocation(const QString& location) {
    return splitLocation(location).path == QLatin1String(Routes::kSearchPath);
}

NavigationHistory::NavigationHistory(QObject* parent) : QObject(parent) {}

void NavigationHistory::record(const QString& location) {
    // Whatever the router reports first after a move settles it: a redirect, or a move
    // to where the router already stood, must not leave the target waiting to swallow
    // a later real visit of that location.
    if (const std::optional<QString> pending = std::exchange(pending_, std::nullopt);
        pending == location)
        return;
    if (state_.current() == location)
        return;
    QStringList entries = state_.entries.mid(0, state_.index + 1);
    if (!entries.isEmpty() && isSearchLocation(entries.last()) && isSearchLocation(location))
        entries.removeLast();  // typing in the search field leaves only the latest query
    entries.append(location);
    if (entries.size() > NavigationHistoryState::kMaxEntries)
        entries.remove(0, entries.size() - NavigationHistoryState::kMaxEntries);
    const int index = static_cast<int>(entries.size()) - 1;
    publish({std::move(entries), index});
}

void NavigationHistory::back(const Navigator& navigator) {
    move(-1, navigator);
}

void NavigationHistory::forward(const Navigator& navigator) {
    move(+1, navigator);
}

void NavigationHistory::back() {
    if (navigator_)
        move(-1, navigator_);
}

void NavigationHistory::forward() {
    if (navigator_)
        move(+1, navigator_);
}

void NavigationHistory::move(int delta, const Navigator& navigator) {
    const int target = state_.index + delta;
    if (target < 0 || target >= static_cast<int>(state_.entries.size()))
        return;
    const QString location = state_.entries.at(target);
    pending_ = location;
    publish({state_.entries, target});
    if (navigator)
        navigator(location);
}

void NavigationHistory::replaceCurrent(const QString& location) {
    if (state_.index < 0 || state_.current() == location)
        return;
    NavigationHistoryState next = state_;
    next.entries[next.index] = location;
    publish(std::move(next));
}

void NavigationHistory::publish(NavigationHistoryState next) {
    if (next == state_)
        return;
    state_ = std::move(next);
    emit changed();
}

}  // namespace lumora::shell
