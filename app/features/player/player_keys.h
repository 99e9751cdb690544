#pragma once

// The player's keyboard shortcuts: which key does what, decided from the event and a
// few facts read at that moment, and the handler that the player's views add to the
// application-wide key filter.

#include "shell/key_filter.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <functional>
#include <memory>

class QKeyEvent;

namespace lumora::player_views {

class PlaybackErrorNotice;

// What the shortcuts read at each key event.
struct PlayerKeyFacts {
    bool typing = false;    // the focus takes text input
    bool onButton = false;  // the focus is or lies in a button that takes Space itself
    bool wide = false;      // the window is at least 600 logical pixels wide
    bool listeningMode = false;
    bool fullscreen = false;
    // A full-window screen (the lyrics screen) stands over the shell: the keys of
    // listening mode, which lies under it, rest, and Escape is the screen's own.
    bool screenOpen = false;
    bool hasCurrent = false;
    double volume = 1.0;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
};

enum class PlayerKeyCommand {
    none,
    toggleListeningMode,
    toggleFullscreen,
    leaveFullscreen,
    leaveListeningMode,
    togglePlay,
    next,
    previous,
    setVolume,  // to `value`
    seek,       // to `value` milliseconds
    toggleLike,
};

struct PlayerKeyAction {
    PlayerKeyCommand command = PlayerKeyCommand::none;
    double value = 0;
    bool consumed = false;

    friend bool operator==(const PlayerKeyAction&, const PlayerKeyAction&) = default;
};

// The volume after a step, rounded to six decimals so that ten steps of 0.1 from 1.0
// land on exactly 0.
double steppedVolume(double volume, double step) noexcept;

// A seek target kept within the track: never below 0, and not beyond a known duration.
qint64 clampedSeekTarget(qint64 targetMs, qint64 durationMs) noexcept;

// What a key event does. Releases are never consumed; letters and function keys are
// the logical keys of the layout; Ctrl or Meta count as the command modifier.
PlayerKeyAction playerKeyAction(const QKeyEvent& event, const PlayerKeyFacts& facts) noexcept;

// Whether item, or an item it lies in, takes text input.
bool takesTextInput(const QQuickItem* item);
// Whether item is or lies in a push button, switch, check box or radio button, or in an
// entry of a list, sheet or menu (FocusGroup): those take Space themselves. Other rows,
// menu items and tabs do not count.
bool liesInButton(const QQuickItem* item);

// What the shortcuts call.
struct PlayerKeyTargets {
    std::function<void()> togglePlay;
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void(double)> setVolume;
    std::function<void(double)> seek;
    std::function<void()> toggleLike;
    std::function<void()> toggleListeningMode;
    std::function<void()> leaveListeningMode;
    std::function<void()> toggleFullscreen;
    std::function<void()> leaveFullscreen;
};

// The handler of PlayerShortcuts (QML: PlayerKeys { view: … }): added to the key filter
// when made and removed when it goes, it reads the player's facts at each key event and
// acts on what playerKeyAction decides. It also keeps the playback-error notice alive for
// as long as the view exists.
class PlayerKeys : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The view the shortcuts belong to: its window gives the width and the focus.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged FINAL)

public:
    using Facts = std::function<PlayerKeyFacts()>;

    explicit PlayerKeys(QObject* parent = nullptr);
    ~PlayerKeys() override;

    // Registers with filter; facts gives the player's side of the facts (the focus and
    // the width are read from the view's window).
    void bind(shell::KeyFilter& filter, Facts facts, PlayerKeyTargets targets);
    bool registered() const noexcept { return registration_.active(); }

    QQuickItem* view() const;
    void setView(QQuickItem* view);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void viewChanged();

private:
    bool handle(const QKeyEvent& event);
    void run(const PlayerKeyAction& action) const;

    shell::KeyFilter::Registration registration_;
    QPointer<QQuickItem> view_;
    Facts facts_;
    PlayerKeyTargets targets_;
    std::unique_ptr<PlaybackErrorNotice> errorNotice_;
};

}  // namespace lumora::player_views
