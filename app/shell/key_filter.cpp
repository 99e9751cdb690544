/*
 * Offers the application's key events to registered handlers before any view gets them, and turns
 * some of them into shell actions. KeyFilter sits on the application object as an event filter and
 * passes window key events to dispatch(), which stops at the first handler that returns true.
 * ShellKeys registers one such handler, lets shellKeyAction() classify the event, then moves the
 * history or emits a signal. Each registration's lifetime decides how long its handler stays.
 */
#include "shell/key_filter.h"

#include "core/app_logger.h"
#include "shell/navigation_history.h"
#include "ui/context/app_context.h"
#include "ui/sheets/screen_host.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <exception>
#include <vector>

namespace lumora::shell {

// Owned by the filter and only weakly held by registrations, so a registration that outlives the
// filter finds nothing to lock and its reset does nothing to the handlers. Ids start at 1, which
// leaves 0 for a registration without a handler.
struct KeyFilter::Registration::State {
    std::map<int, Handler> handlers;  // by id, which counts up: the order of adding
    int nextId = 1;
};

KeyFilter::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

KeyFilter::Registration& KeyFilter::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The handler held so far must leave the map before its id is overwritten, or nothing
        // could remove it afterwards.
        reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

KeyFilter::Registration::~Registration() {
    reset();
}

bool KeyFilter::Registration::active() const noexcept {
    const auto state = state_.lock();
    return state && state->handlers.contains(id_);
}

void KeyFilter::Registration::reset() noexcept {
    if (const auto state = state_.lock())
        state->handlers.erase(id_);
    state_.reset();
    id_ = 0;
}

KeyFilter::KeyFilter(QObject* parent)
    : QObject(parent), state_(std::make_shared<Registration::State>()) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyFilter::~KeyFilter() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

KeyFilter::Registration KeyFilter::add(Handler handler) {
    const int id = state_->nextId++;
    state_->handlers.emplace(id, std::move(handler));
    return Registration(state_, id);
}

int KeyFilter::handlerCount() const noexcept {
    return static_cast<int>(state_->handlers.size());
}

bool KeyFilter::dispatch(const QKeyEvent& event) {
    // A handler may add or remove handlers; the ones present at the start are asked, as
    // long as they are still there.
    std::vector<int> ids;
    ids.reserve(state_->handlers.size());
    for (const auto& [id, handler] : state_->handlers)
        ids.push_back(id);
    // With handlers 1, 2 and 3, if 1 removes 2 and adds 4, then 2 is skipped, 3 is asked and 4
    // waits for the next event.
    for (int id : ids) {
        const auto it = state_->handlers.find(id);
        if (it == state_->handlers.end())
            continue;
        // A copy, because the handler may reset its own registration while it runs; that erases
        // the map entry and would destroy the function being executed.
        const Handler handler = it->second;
        if (handler(event))
            return true;
    }
    return false;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // A key event comes to the window first, then the window hands it to the focused
    // item; taking it at the window sees each event once, before any view.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWindowType())
        return dispatch(static_cast<const QKeyEvent&>(*event));
    return QObject::eventFilter(watched, event);
}

ShellKeyAction shellKeyAction(const QKeyEvent& event, bool wide) noexcept {
    if (!wide || event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return ShellKeyAction::none;
    const Qt::KeyboardModifiers m = event.modifiers();
    const bool command = m.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    const bool shift = m.testFlag(Qt::ShiftModifier);
    // Shift is not looked at here, so Ctrl+Shift+K focuses the search as well, while
    // Alt+Shift+Left below gives none.
    if (command && !alt && event.key() == Qt::Key_K)
        return ShellKeyAction::focusSearch;
    if (alt && !command && !shift) {
        if (event.key() == Qt::Key_Left)
            return ShellKeyAction::back;
        if (event.key() == Qt::Key_Right)
            return ShellKeyAction::forward;
    }
    return ShellKeyAction::none;
}

ShellKeys::ShellKeys(QObject* parent) : QObject(parent) {}

ShellKeys::~ShellKeys() = default;

void ShellKeys::bind(KeyFilter& filter, NavigationHistory& history) {
    history_ = &history;
    // The lambda captures this, so registration_ must not outlive the object; as a member it
    // removes the handler on destruction. Binding again adds the new handler first, then the
    // assignment drops the old one.
    registration_ = filter.add([this](const QKeyEvent& event) { return handle(event); });
}

void ShellKeys::setWide(bool wide) {
    if (wide == wide_)
        return;
    wide_ = wide;
    emit wideChanged();
}

void ShellKeys::componentComplete() {
    if (registration_.active())
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<KeyFilter>(), context->services().get<NavigationHistory>());
        // The screen host is optional: without it screens_ stays null and handle() never holds the
        // keys back.
        if (context->services().isDeclared<ui::ScreenHost>())
            screens_ = &context->services().get<ui::ScreenHost>();
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Shell keys unavailable"), QString::fromUtf8(e.what()));
    }
}

bool ShellKeys::handle(const QKeyEvent& event) {
    // A full-window screen over the shell takes the keys; the hidden shell acts on none.
    if (screens_ && screens_->depth() > 0)
        return false;
    switch (shellKeyAction(event, wide_)) {
        case ShellKeyAction::none:
            return false;
        case ShellKeyAction::focusSearch:
            emit searchFocusRequested();
            return true;
        // Consumed even when the history is at its end or gone, so in the wide layout Alt+Left and
        // Alt+Right don't fall through to the focused view.
        case ShellKeyAction::back:
            if (history_)
                history_->back();
            return true;
        case ShellKeyAction::forward:
            if (history_)
                history_->forward();
            return true;
    }
    return false;
}

}  // namespace lumora::shell
