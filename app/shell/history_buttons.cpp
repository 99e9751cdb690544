/*
 * Turns mouse presses that hold the back or forward button into steps through the navigation
 * history. Presses over descendants arrive through the child filter and presses on the item itself
 * through mousePressEvent; both meet in pressed(), which acts once per event. Without a bound
 * history a press moves nothing.
 */
#include "shell/history_buttons.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "shell/navigation_history.h"
#include "ui/context/app_context.h"

#include <QMouseEvent>

#include <exception>

namespace lumora::shell {

HistoryButtons::HistoryButtons(QQuickItem* parent) : QQuickItem(parent) {
    // Qt calls childMouseEventFilter only while this flag is set.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::BackButton | Qt::ForwardButton);
}

HistoryButtons::~HistoryButtons() = default;

void HistoryButtons::bind(NavigationHistory& history) {
    history_ = &history;
}

void HistoryButtons::componentComplete() {
    QQuickItem::componentComplete();
    if (history_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<NavigationHistory>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("History buttons unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

bool HistoryButtons::childMouseEventFilter(QQuickItem* item, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        pressed(static_cast<const QMouseEvent&>(*event));
    return QQuickItem::childMouseEventFilter(item, event);
}

void HistoryButtons::mousePressEvent(QMouseEvent* event) {
    pressed(*event);
    event->accept();
}

void HistoryButtons::pressed(const QMouseEvent& event) {
    // The stored address is only compared, never dereferenced, since the event may be gone by now.
    // The timestamp tells a later press that reuses the same address from a repeat delivery.
    if (&event == lastEvent_ && event.timestamp() == lastTimestamp_)
        return;
    lastEvent_ = &event;
    lastTimestamp_ = event.timestamp();
    if (!history_)
        return;
    if (event.buttons().testFlag(Qt::BackButton))
        history_->back();
    else if (event.buttons().testFlag(Qt::ForwardButton))
        history_->forward();
}

}  // namespace lumora::shell
