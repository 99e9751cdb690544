/*
 * Turns each state the player publishes into the rows and header texts of the queue views, and
 * passes the views' controls on to the player. onPlayer fills one list with the current item and
 * another with the upcoming ones, then emits changed when a summary value differs. Apart from a
 * swipe's mark, the controls leave the lists alone: an edit shows once the player's next state
 * comes through onPlayer. Until bind has run, directly or from componentComplete, the lists are
 * null and the controls do nothing.
 */
#include "features/queue/queue_view_model.h"

#include "audio/player/clock.h"
#include "audio/player/queueing_player_controller.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/queue/queue_list_model.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::queue {

QueueViewModel::QueueViewModel(QObject* parent) : QObject(parent) {}

QueueViewModel::~QueueViewModel() = default;

void QueueViewModel::bind(const ui::TrackViewSources& sources, player::Clock& clock,
                          l10n::LanguageController* language) {
    if (current_)
        return;
    player_ = sources.player;
    language_ = language;
    current_ = new QueueListModel(sources, clock, false, this);
    upcoming_ = new QueueListModel(sources, clock, true, this);
    // A value set before bind was only kept in the field, so it is handed on here.
    upcoming_->setReducedMotion(reducedMotion_);
    // The header texts are looked up on each read, so a new language only has to make their
    // bindings read again.
    if (language)
        connect(language, &l10n::LanguageController::languageChanged, this,
                &QueueViewModel::changed);
    if (player_) {
        // Both lists have to exist by now: onPlayer fills them without a null check.
        player_->stateHolder().listen(this, [this](const player::PlayerState& s) { onPlayer(s); });
        onPlayer(player_->state());
    }
    emit boundChanged();
}

void QueueViewModel::componentComplete() {
    if (current_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        ServiceContainer& services = context->services();
        // The services are looked up before bind's body runs, so a lookup that throws leaves the
        // model unbound.
        bind(ui::TrackViewSources::from(services), services.get<player::Clock>(),
             services.isDeclared<l10n::LanguageController>()
                 ? &services.get<l10n::LanguageController>()
                 : nullptr);
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Queue view unavailable"), QString::fromUtf8(e.what()));
    }
}

l10n::AppLocalizations QueueViewModel::texts() const {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

void QueueViewModel::onPlayer(const player::PlayerState& state) {
    QueueSplit split = splitQueue(state);
    std::optional<QString> label = state.playContext ? state.playContext->label : std::nullopt;
    // An empty label counts as none, so nextTitle falls back to the title without a name.
    if (label && label->isEmpty())
        label.reset();
    // Compared before the members are overwritten. The order of the rows is not part of it: moving
    // upcoming position 0 to 2 keeps the count, so changed stays silent, yet the setItems calls
    // below still run.
    const bool same =
        split.current == split_.current && split.currentIndex == split_.currentIndex &&
        split.upcomingStart == split_.upcomingStart &&
        split.upcomingCount() == split_.upcomingCount() && empty_ == state.queue.isEmpty() &&
        shuffle_ == state.shuffle && repeat_ == state.repeat && label_ == label;
    split_ = std::move(split);
    empty_ = state.queue.isEmpty();
    shuffle_ = state.shuffle;
    repeat_ = state.repeat;
    label_ = std::move(label);
    current_->setItems(split_.current ? QList<player::QueueItem>{*split_.current}
                                      : QList<player::QueueItem>{});
    upcoming_->setItems(state.queue, split_.upcomingStart);
    if (!same)
        emit changed();
}

QString QueueViewModel::fromText() const {
    return label_ ? texts().text("player.queue.from").arg(*label_) : QString();
}

QString QueueViewModel::nextTitle() const {
    return label_ ? texts().text("player.queue.nextFrom").arg(*label_)
                  : texts().text("player.queue.next");
}

void QueueViewModel::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    if (upcoming_)
        upcoming_->setReducedMotion(reduced);
    emit reducedMotionChanged();
}

void QueueViewModel::move(int from, int to) {
    if (!player_ || !upcoming_ || upcoming_->transitionRunning())
        return;
    const int count = split_.upcomingCount();
    // With upcomingStart 3 and length 8 there are 5 upcoming rows, so positions 0 to 4 pass; a
    // move from 0 to 2 means queue indexes 3 and 5.
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    if (const auto indexes = queueMove(split_, from, to))
        player_->moveQueueItem(indexes->first, indexes->second);
}

void QueueViewModel::swipeRemove(const QString& uid) {
    // Marked before the removal, so that the list knows of the swipe when the state without the
    // item reaches it.
    if (upcoming_)
        upcoming_->markSwiped(uid);
    remove(uid);
}

void QueueViewModel::remove(const QString& uid) {
    if (player_)
        player_->removeFromQueue(uid);
}

void QueueViewModel::jumpTo(const QString& uid) {
    if (player_)
        player_->jumpTo(uid);
}

void QueueViewModel::togglePlay() {
    if (player_)
        player_->togglePlay();
}

void QueueViewModel::toggleShuffle() {
    if (player_)
        player_->toggleShuffle();
}

void QueueViewModel::cycleRepeat() {
    if (player_)
        player_->cycleRepeat();
}

void QueueViewModel::clearUpcoming() {
    if (player_)
        clearUpcomingQueue(*player_);
}

}  // namespace lumora::queue
