/*
 * Turns key events into player commands. The filter set up by bind() hands events to handle(),
 * which gathers facts about the player, the window and the focused item, lets playerKeyAction()
 * choose a command without side effects, and has run() call the matching target. The result tells
 * whether the event was taken. Space also needs a memory across events, spaceHeld_, so that its
 * repeats and release go the same way as its press. componentComplete() connects all this to the
 * engine's services unless bind() was called before.
 */
#include "features/player/player_keys.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/player/playback_error_notice.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/controls/focus_group.h"
#include "ui/player/listening_mode.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/screen_host.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <exception>
#include <utility>

namespace lumora::player_views {

namespace {

constexpr qint64 kSeekStepMs = 10000;
constexpr double kVolumeStep = 0.1;
constexpr int kWideWidth = 600;

// With the default command the key is taken but nothing runs, as for a held Ctrl+Right.
PlayerKeyAction consumed(PlayerKeyCommand command = PlayerKeyCommand::none, double value = 0) {
    return {command, value, true};
}

}  // namespace

double steppedVolume(double volume, double step) noexcept {
    return std::round((volume + step) * 1e6) / 1e6;
}

// A duration of 0 or less counts as unknown and sets no upper limit. Ten seconds back from 4000
// gives -6000 and so 0; ten seconds on from 175000 in a track of 180000 gives 185000 and so
// 180000.
qint64 clampedSeekTarget(qint64 targetMs, qint64 durationMs) noexcept {
    if (targetMs < 0)
        return 0;
    if (durationMs > 0 && targetMs > durationMs)
        return durationMs;
    return targetMs;
}

PlayerKeyAction playerKeyAction(const QKeyEvent& event, const PlayerKeyFacts& facts) noexcept {
    // Releases and other event types never choose a command; the release of Space is dealt with in
    // holdsSpace().
    if (event.type() != QEvent::KeyPress)
        return {};
    const bool press = !event.isAutoRepeat();
    const Qt::KeyboardModifiers m = event.modifiers();
    // Qt swaps Control and Meta on macOS, so accepting either covers both keys on each platform.
    const bool command = m.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = m.testFlag(Qt::ShiftModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    if (facts.typing || alt)
        return {};
    const int key = event.key();

    // These keys need a fresh press, a wide window and no open screen. If none of them matches,
    // the event goes on to the rules below.
    if (press && facts.wide && !facts.screenOpen) {
        if (command && shift && key == Qt::Key_F)
            return consumed(PlayerKeyCommand::toggleListeningMode);
        if (facts.listeningMode && key == Qt::Key_F11)
            return consumed(PlayerKeyCommand::toggleFullscreen);
        // Escape leaves one layer at a time: the first press ends fullscreen, the next one
        // listening mode.
        if (facts.listeningMode && key == Qt::Key_Escape)
            return consumed(facts.fullscreen ? PlayerKeyCommand::leaveFullscreen
                                             : PlayerKeyCommand::leaveListeningMode);
    }

    if (key == Qt::Key_Space && !command && !shift) {
        // A repeat goes on untouched; a focused button takes its own Space.
        if (press && !facts.onButton)
            return consumed(PlayerKeyCommand::togglePlay);
        return {};
    }

    // Held arrows differ: a repeat of Right or Left is taken without skipping another track, while
    // Up and Down step the volume with each repeat.
    if (command && !shift) {
        switch (key) {
            case Qt::Key_Right:
                return consumed(press ? PlayerKeyCommand::next : PlayerKeyCommand::none);
            case Qt::Key_Left:
                return consumed(press ? PlayerKeyCommand::previous : PlayerKeyCommand::none);
            case Qt::Key_Up:
                return consumed(PlayerKeyCommand::setVolume,
                                steppedVolume(facts.volume, kVolumeStep));
            case Qt::Key_Down:
                return consumed(PlayerKeyCommand::setVolume,
                                steppedVolume(facts.volume, -kVolumeStep));
            case Qt::Key_S:
                // The condition covers both press and hasCurrent, as && binds tighter than the
                // question mark. The key is taken even when there is nothing to like.
                return consumed(press && facts.hasCurrent ? PlayerKeyCommand::toggleLike
                                                          : PlayerKeyCommand::none);
            default:
                return {};
        }
    }

    // Repeats seek as well, each from the position the player reports at that moment. The value is
    // an absolute target in milliseconds, not an offset.
    if (shift && !command) {
        if (key == Qt::Key_Right)
            return consumed(PlayerKeyCommand::seek,
                            static_cast<double>(clampedSeekTarget(facts.positionMs + kSeekStepMs,
                                                                  facts.durationMs)));
        if (key == Qt::Key_Left)
            return consumed(PlayerKeyCommand::seek,
                            static_cast<double>(clampedSeekTarget(facts.positionMs - kSeekStepMs,
                                                                  facts.durationMs)));
    }
    return {};
}

// Goes up through the parents because the focused item may be an inner part of an editor. Without
// a focused item the answer is false.
bool takesTextInput(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) ||
            item->inputMethodQuery(Qt::ImEnabled).toBool())
            return true;
    }
    return false;
}

bool liesInButton(const QQuickItem* item) {
    // The entries of lists, sheets and menus take Space as their buttons do.
    if (ui::focus::liesInEntry(item))
        return true;
    // How the focus came: told by the control that has it, or the nearest one around it.
    const QQuickItem* control = item;
    // Searched from the focused item itself, before the loop below moves item upwards. visualFocus
    // belongs to QQuickControl and is true only when the focus came by keyboard.
    while (control && !control->inherits("QQuickControl"))
        control = control->parentItem();
    // The nearest button around the focus decides. The exceptions must be tested before
    // visualFocus, since delegates, menu items and tab buttons also inherit QQuickAbstractButton
    // and would otherwise count as plain buttons.
    for (; item; item = item->parentItem()) {
        if (!item->inherits("QQuickAbstractButton"))
            continue;
        // Rows, menu entries and tabs are buttons to Qt but leave Space to the player.
        if (item->inherits("QQuickItemDelegate") || item->inherits("QQuickMenuItem") ||
            item->inherits("QQuickTabButton"))
            return false;
        // Only a button the keyboard focused: one that has the focus back from a screen
        // its click opened leaves Space to the player too.
        return control && control->property("visualFocus").toBool();
    }
    return false;
}

PlayerKeys::PlayerKeys(QObject* parent) : QObject(parent) {}

PlayerKeys::~PlayerKeys() = default;

// The facts and targets are in place before the filter is added, so the first event already finds
// them.
void PlayerKeys::bind(shell::KeyFilter& filter, Facts facts, PlayerKeyTargets targets) {
    facts_ = std::move(facts);
    targets_ = std::move(targets);
    registration_ = filter.add([this](const QKeyEvent& event) { return handle(event); });
}

QQuickItem* PlayerKeys::view() const {
    return view_.data();
}

void PlayerKeys::setView(QQuickItem* view) {
    if (view == view_)
        return;
    view_ = view;
    emit viewChanged();
}

void PlayerKeys::componentComplete() {
    // Keys registered earlier through bind() are kept, and no error notice is created then.
    if (registration_.active())
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    // The services are fetched before the filter is registered, so an exception from one of them
    // leaves no shortcuts half working; it is logged instead.
    try {
        ServiceContainer& services = context->services();
        auto& player = services.get<ui::PlayerStateBridge>();
        auto& commands = services.get<ui::PlayerCommands>();
        auto& listening = services.get<ui::ListeningModeControl>();
        auto& fullscreen = services.get<ui::WindowFullscreen>();
        auto& repository = services.get<ListeningRepository>();
        auto& language = services.get<l10n::LanguageController>();
        // The screen host is optional. Without one, or after it is destroyed, no screen counts as
        // open.
        QPointer<ui::ScreenHost> screens;
        if (services.isDeclared<ui::ScreenHost>())
            screens = &services.get<ui::ScreenHost>();
        errorNotice_ = std::make_unique<PlaybackErrorNotice>(
            player, services.get<TracksByIdEntry>().holder(), services.get<ui::Notices>(),
            [&language] { return language.localizations(); },
            &services.get<CatalogRepository>());
        // The targets and the facts function hold references to the services, which must therefore
        // outlive the registration.
        PlayerKeyTargets targets{
            .togglePlay = [&commands] { commands.togglePlay(); },
            .next = [&commands] { commands.next(); },
            .previous = [&commands] { commands.previous(); },
            .setVolume = [&commands](double value) { commands.setVolume(value); },
            .seek = [&commands](double ms) { commands.seek(ms); },
            .toggleLike =
                [this, &player, &repository, &services] {
                    repository.toggleLike(
                        player.currentTrackId(), this, [&services](Result<void> r) {
                            if (!r.ok())
                                ui::noticeFailedWrite(services, "notices.likeFailed",
                                                      QStringLiteral("Could not change a like"),
                                                      r.error().message);
                        });
                },
            .toggleListeningMode = [&listening] { listening.toggle(); },
            .leaveListeningMode = [&listening] { listening.set(false); },
            .toggleFullscreen = [&listening] { listening.toggleFullscreen(); },
            .leaveFullscreen = [&listening] { listening.setFullscreen(false); },
        };
        bind(
            services.get<shell::KeyFilter>(),
            [&player, &listening, &fullscreen, screens] {
                // Read anew for each event. typing, onButton and wide are missing here because
                // handle() fills them in from the window.
                PlayerKeyFacts facts;
                facts.listeningMode = listening.active();
                facts.fullscreen = fullscreen.value();
                facts.screenOpen = screens && screens->depth() > 0;
                facts.hasCurrent = player.hasCurrent();
                facts.volume = player.volume();
                facts.positionMs = player.position();
                facts.durationMs = player.duration();
                return facts;
            },
            std::move(targets));
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Player shortcuts unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

bool PlayerKeys::handle(const QKeyEvent& event) {
    QQuickWindow* window = view_ ? view_->window() : nullptr;
    if (!window || !facts_)
        return false;
    PlayerKeyFacts facts = facts_();
    const QQuickItem* focus = window->activeFocusItem();
    facts.typing = takesTextInput(focus);
    facts.onButton = liesInButton(focus);
    // The limit is inclusive: a window 600 wide is wide, one of 599 is not.
    facts.wide = window->width() >= kWideWidth;
    const PlayerKeyAction action = playerKeyAction(event, facts);
    run(action);
    // holdsSpace() must stand on the left. The press that toggles playback is consumed, so with
    // the operands swapped it would be skipped, spaceHeld_ would stay false, and the repeats and
    // release of that Space would pass on to the focused item.
    return holdsSpace(event, action) || action.consumed;
}

// Tells whether a Space event belongs to the player. After a press that toggled playback, the
// repeats and the release are held too; after a press left to a button or text field, the whole
// sequence is let through.
bool PlayerKeys::holdsSpace(const QKeyEvent& event, const PlayerKeyAction& action) {
    if (event.key() != Qt::Key_Space)
        return false;
    // Tested before the press, because a repeat is a KeyPress as well; its empty action would
    // clear spaceHeld_ in the middle of a hold.
    if (event.isAutoRepeat())
        return spaceHeld_;
    // A new press starts over (a release lost with the window's focus is forgotten).
    if (event.type() == QEvent::KeyPress) {
        spaceHeld_ = action.command == PlayerKeyCommand::togglePlay;
        return spaceHeld_;
    }
    // The release gets the answer of its press, and the flag is cleared for the next one.
    return std::exchange(spaceHeld_, false);
}

// An empty target is skipped, yet its key still counts as taken, since handle() goes by
// action.consumed.
void PlayerKeys::run(const PlayerKeyAction& action) const {
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (action.command) {
        case PlayerKeyCommand::none:
            return;
        case PlayerKeyCommand::toggleListeningMode:
            return call(targets_.toggleListeningMode);
        case PlayerKeyCommand::toggleFullscreen:
            return call(targets_.toggleFullscreen);
        case PlayerKeyCommand::leaveFullscreen:
            return call(targets_.leaveFullscreen);
        case PlayerKeyCommand::leaveListeningMode:
            return call(targets_.leaveListeningMode);
        case PlayerKeyCommand::togglePlay:
            return call(targets_.togglePlay);
        case PlayerKeyCommand::next:
            return call(targets_.next);
        case PlayerKeyCommand::previous:
            return call(targets_.previous);
        case PlayerKeyCommand::setVolume:
            if (targets_.setVolume)
                targets_.setVolume(action.value);
            return;
        case PlayerKeyCommand::seek:
            if (targets_.seek)
                targets_.seek(action.value);
            return;
        case PlayerKeyCommand::toggleLike:
            return call(targets_.toggleLike);
    }
}

}  // namespace lumora::player_views
