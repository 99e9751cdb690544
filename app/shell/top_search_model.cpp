/*
 * Keeps the search field's text and the location's "q" in step, in both directions. Typing goes
 * through edited and the timer to push, which drives the router; the history's changes come back
 * through sync. lastQuery_ is shared by both ways and stops the two from answering each other.
 */
#include "shell/top_search_model.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/routes.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::shell {

std::optional<QString> searchQueryOf(const QString& location) {
    if (!isSearchLocation(location))
        return std::nullopt;
    const QVariantMap query = queryMap(parseQuery(splitLocation(location).query));
    return query.value(QStringLiteral("q")).toString();
}

TopSearchModel::TopSearchModel(QObject* parent) : QObject(parent) {}

TopSearchModel::~TopSearchModel() = default;

// May be called again: the former history is disconnected first, so only the new one feeds sync.
void TopSearchModel::bind(AppRouter& router, NavigationHistory& history, player::Clock& clock) {
    if (history_)
        disconnect(history_, nullptr, this, nullptr);
    router_ = &router;
    history_ = &history;
    timer_ = clock.createTimer();
    connect(&history, &NavigationHistory::changed, this, [this] { sync(history_->currentText()); });
    sync(history.currentText());
}

// An earlier bind wins. Without a context or its services the model stays unbound, and push then
// does nothing.
void TopSearchModel::componentComplete() {
    if (history_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& c = context->services();
        bind(c.get<AppRouter>(), c.get<NavigationHistory>(), c.get<player::Clock>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Search field unavailable"), QString::fromUtf8(e.what()));
    }
}

bool TopSearchModel::debouncing() const noexcept {
    return timer_ && timer_->isActive();
}

void TopSearchModel::edited(const QString& text) {
    setText(text);
    if (!timer_)
        return;
    // The timer dies with the model, so a late one never fires into a gone field.
    timer_->start(kDebounce, false, [this] { push(text_); });
}

// The timer is stopped so that the pending push does not follow this one.
void TopSearchModel::submitted() {
    if (timer_)
        timer_->stop();
    push(text_);
}

void TopSearchModel::clearRequested() {
    if (timer_)
        timer_->stop();
    setText(QString());
    emit replaceText(QString());
    push(QString());
    emit focusRequested();
}

void TopSearchModel::push(const QString& text) {
    if (!router_ || !history_)
        return;
    const QString query = text.trimmed();
    const bool onSearch = searchQueryOf(history_->currentText()).has_value();
    // An empty field never leaves the page it is on.
    if (query.isEmpty() && !onSearch)
        return;
    // The same query is skipped only on a search page; from elsewhere it still opens the search.
    if (onSearch && lastQuery_ == query)
        return;
    // Recorded before going, so sync finds its own query and leaves the field alone.
    lastQuery_ = query;
    router_->go(Routes::searchPath(query));
}

void TopSearchModel::sync(const QString& location) {
    const std::optional<QString> query = searchQueryOf(location);
    // Other pages leave text and lastQuery_ as they are, and while the timer runs the user's
    // typing has precedence over the location.
    if (!query || query == lastQuery_ || debouncing())
        return;
    lastQuery_ = query;
    // Compared trimmed: a field with "abba " already matches "abba" and keeps its blank.
    if (text_.trimmed() != *query) {
        setText(*query);
        emit replaceText(*query);
    }
}

void TopSearchModel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

}  // namespace lumora::shell
