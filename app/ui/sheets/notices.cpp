/*
 * Keeps a single notice with its text, optional action and duration. Both ways of showing go
 * through present(), which replaces the old notice and raises the serial, and the ways of leaving
 * end in hide(). The timer runs only while a timed notice can be seen and the pointer does not
 * hold it; startTime() decides that anew when one of these conditions changes. The free functions
 * turn a text id into a translated notice, or show nothing when the services are not declared.
 */
#include "ui/sheets/notices.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

namespace lumora::ui {

Notices::Notices(player::Clock& clock, QObject* parent)
    : QObject(parent), timer_(clock.createTimer()) {}

Notices::~Notices() = default;

Notices* Notices::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<Notices>(engine, "Notices");
}

void Notices::show(const QString& text, const QString& actionLabel, Action action,
                   std::chrono::milliseconds duration) {
    duration_ = duration;
    present(text, actionLabel, std::move(action));
    // Must follow present(), since it reads the shown_ and action_ set there.
    startTime();
}

void Notices::showUntilDismissed(const QString& text, const QString& actionLabel,
                                 Action action) {
    duration_.reset();
    // The previous notice's timer would otherwise hide this one.
    timer_->stop();
    present(text, actionLabel, std::move(action));
}

void Notices::startTime() {
    timer_->stop();
    // Each start gives the full duration: a 4000 ms notice with an action, hovered after 3000 ms,
    // gets 4000 ms again when the pointer leaves.
    if (!shown_ || !duration_ || hidden_ || (pointerInside_ && action_))
        return;
    timer_->start(*duration_, false, [this] { hide(); });
}

void Notices::setPointerInside(bool inside) {
    if (inside == pointerInside_)
        return;
    pointerInside_ = inside;
    if (shown_ && duration_ && action_)
        startTime();
}

void Notices::setHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    // Seen again, a timed notice gets its whole time.
    if (shown_ && duration_)
        startTime();
}

void Notices::withdraw(int serial) {
    // Hiding does not change the serial, so shown_ is tested too.
    if (shown_ && serial == serial_)
        hide();
}

void Notices::present(const QString& text, const QString& actionLabel, Action action) {
    scope_ = std::make_unique<QObject>();
    shown_ = true;
    text_ = text;
    actionLabel_ = actionLabel;
    // An action without a label cannot be offered; dropping it also keeps the pointer from holding
    // the notice.
    action_ = actionLabel.isEmpty() ? Action() : std::move(action);
    ++serial_;
    emit changed();
}

void Notices::triggerAction() {
    if (!shown_)
        return;
    // Taken out before hide() clears it and run last, so that a notice shown by the action itself
    // is not hidden at once.
    Action action = std::exchange(action_, {});
    hide();
    if (action)
        action();
}

void Notices::dismiss() {
    if (shown_)
        hide();
}

void Notices::hide() {
    timer_->stop();
    scope_.reset();
    shown_ = false;
    action_ = {};
    emit changed();
}

void showFailedWrite(ServiceContainer& services, const char* noticeId) {
    if (services.isDeclared<Notices>() && services.isDeclared<l10n::LanguageController>()) {
        services.get<Notices>().show(
            services.get<l10n::LanguageController>().localizations().text(noticeId));
    }
}

bool noticeFailedWrite(ServiceContainer& services, const char* noticeId, const QString& step,
                       const QString& error) {
    appLogger().warning(step, error);
    showFailedWrite(services, noticeId);
    return true;
}

void noticeDamagedFiles(ServiceContainer& services, SettingsFound settings, bool sessionDamaged) {
    if ((settings == SettingsFound::sound && !sessionDamaged) || !services.isDeclared<Notices>() ||
        !services.isDeclared<l10n::LanguageController>())
        return;
    const char* id = nullptr;
    // The value sound gets here only with a damaged session, the test above having returned
    // otherwise; partlyRead with an intact session, for example, gives notices.settingsPartlyRead.
    switch (settings) {
        case SettingsFound::sound:
            id = "notices.sessionDamaged";
            break;
        case SettingsFound::partlyRead:
            id = sessionDamaged ? "notices.settingsPartlyReadAndSessionDamaged"
                                : "notices.settingsPartlyRead";
            break;
        case SettingsFound::unread:
            id = sessionDamaged ? "notices.settingsAndSessionDamaged" : "notices.settingsDamaged";
            break;
    }
    const l10n::AppLocalizations& texts = services.get<l10n::LanguageController>().localizations();
    Notices& notices = services.get<Notices>();
    // The action has nothing to do, as triggerAction() hides the notice before running it.
    notices.showUntilDismissed(texts.text(id), texts.text("notices.damagedFiles.dismiss"), [] {});
}

}  // namespace lumora::ui
