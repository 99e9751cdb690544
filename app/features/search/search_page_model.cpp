/*
 * Keeps the field's text, the applied query and the page's location in step. Edits, submits and
 * clears come from the view and pass through apply, which decides whether the query changes and
 * sends the router to it. Locations come in through setRouteQuery, which updates the field and the
 * query without calling the router. bind supplies the router and the timer; before it, edits
 * change the text alone.
 */
#include "features/search/search_page_model.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "shell/app_router.h"
#include "shell/routes.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::search {

SearchPageModel::SearchPageModel(QObject* parent) : QObject(parent) {}

SearchPageModel::~SearchPageModel() = default;

void SearchPageModel::bind(shell::AppRouter* router, player::Clock& clock) {
    router_ = router;
    timer_ = clock.createTimer();
}

void SearchPageModel::componentComplete() {
    if (timer_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& c = context->services();
        bind(&c.get<shell::AppRouter>(), c.get<player::Clock>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Search page unavailable"), QString::fromUtf8(e.what()));
    }
}

bool SearchPageModel::debouncing() const noexcept {
    return timer_ && timer_->isActive();
}

void SearchPageModel::setRouteQuery(const QString& q) {
    if (routeQuery_ == q)
        return;
    // An unset routeQuery_ differs even from an empty q, so a first location without a query still
    // counts as the start.
    const bool first = !routeQuery_.has_value();
    routeQuery_ = q;
    emit routeQueryChanged();
    if (first) {
        // The state starts from the location: the field holds q, the query is q trimmed.
        setText(q);
        emit replaceText(q);
        query_ = q.trimmed();
        emit queryChanged();
        return;
    }
    // A location that differs from the query only in outer blanks leaves the field and a running
    // timer alone.
    if (q.trimmed() == query_)
        return;
    stopTimer();
    setText(q);
    emit replaceText(q);
    apply(q, false);
}

void SearchPageModel::setShown(bool shown) {
    if (shown_ == shown)
        return;
    shown_ = shown;
    if (!shown_)
        stopTimer();
    emit shownChanged();
}

void SearchPageModel::edited(const QString& text) {
    setText(text);
    // Without a timer the text is kept but not applied. With one, the callback reads text_ when it
    // fires, not the text of the edit that started it.
    if (!timer_)
        return;
    // The timer dies with the model, so a late one never fires into a gone page.
    timer_->start(kDebounce, false, [this] { apply(text_); });
}

void SearchPageModel::submitted(const QString& text) {
    stopTimer();
    setText(text);
    apply(text);
}

void SearchPageModel::clearRequested() {
    stopTimer();
    setText(QString());
    emit replaceText(QString());
    apply(QString());
}

void SearchPageModel::apply(const QString& text, bool updateRoute) {
    const QString query = text.trimmed();
    // Typing a blank after an applied "jazz" ends here: no signal and no new location.
    if (!shown_ || query == query_)
        return;
    query_ = query;
    emit queryChanged();
    if (updateRoute && router_) {
        // Applied here already: the location coming back changes nothing.
        routeQuery_ = query;
        router_->go(shell::Routes::searchPath(query));
    }
}

void SearchPageModel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

void SearchPageModel::stopTimer() noexcept {
    if (timer_)
        timer_->stop();
}

}  // namespace lumora::search
