#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora {
class ServiceContainer;
}

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::ui {

// The application's floating notices (snack bars; QML: the singleton `Notices`, shown
// by the SnackBarHost above the pages and beneath what opens over them). One notice shows
// at a time: a new one replaces the one on screen. A notice leaves after its time (or
// stays, when shown until dismissed), when dismissed, when its action runs, or when its
// owner withdraws it because what it says no longer holds. A notice with an action stays
// while the pointer is on it, so that it can be reached; its time starts again when the
// pointer leaves. While a full-window screen hides it, its time waits too, so that it is
// seen once the screen has gone. UI thread only.
class Notices final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    // Empty for a notice without an action.
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed FINAL)
    // Counts the notices shown, so a view can tell a new notice from the same one.
    Q_PROPERTY(int serial READ serial NOTIFY changed FINAL)

public:
    static constexpr std::chrono::milliseconds kDuration{4000};

    using Action = std::function<void()>;

    explicit Notices(player::Clock& clock, QObject* parent = nullptr);
    ~Notices() override;

    static Notices* create(QQmlEngine* engine, QJSEngine*);

    bool shown() const noexcept { return shown_; }
    QString text() const { return text_; }
    QString actionLabel() const { return actionLabel_; }
    int serial() const noexcept { return serial_; }

    // Shows text in place of the notice on screen; with an action label the notice
    // offers the action, which runs at most once.
    void show(const QString& text, const QString& actionLabel, Action action,
              std::chrono::milliseconds duration = kDuration);
    Q_INVOKABLE void show(const QString& text) { show(text, {}, {}); }
    // As show, but the notice stays until dismissed, replaced, acted on or withdrawn.
    void showUntilDismissed(const QString& text, const QString& actionLabel, Action action);

    // The notice on screen goes, when it is still the one shown as serial: a notice whose
    // statement stopped being true (a timer that no longer runs) must not stay.
    void withdraw(int serial);
    // Lives while the notice on screen does (null while none shows): the context of what
    // listens for the notice's statement going stale, let go with the notice.
    QObject* scope() const noexcept { return scope_.get(); }

    // The action of the notice on screen, then the notice leaves.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE void dismiss();
    // Whether the pointer is on the notice (the view tells).
    Q_INVOKABLE void setPointerInside(bool inside);
    // Whether something the user sees instead hides the notices (the view tells).
    Q_INVOKABLE void setHidden(bool hidden);

signals:
    void changed();

private:
    void present(const QString& text, const QString& actionLabel, Action action);
    void hide();
    // Runs the notice's time unless it stays until dismissed or the pointer holds it.
    void startTime();

    std::unique_ptr<player::Timer> timer_;
    bool shown_ = false;
    QString text_;
    QString actionLabel_;
    Action action_;
    int serial_ = 0;
    // None: shown until dismissed.
    std::optional<std::chrono::milliseconds> duration_;
    bool pointerInside_ = false;
    bool hidden_ = false;
    // Deleting it drops its listeners, also from inside one of their calls.
    std::unique_ptr<QObject> scope_;
};

// A write the user asked for (a like, a playlist edit, a name) failed: shows the notice
// noticeId in the current language, so that the failure is not only a log line.
void showFailedWrite(ServiceContainer& services, const char* noticeId);
// The same, for a caller that has not logged the failure: logs step with the error first.
// True, for a reply's "failed" test.
bool noticeFailedWrite(ServiceContainer& services, const char* noticeId, const QString& step,
                       const QString& error);

// How a start found the settings file: read whole, damaged with some settings still read
// and kept, or damaged with none read.
enum class SettingsFound { sound, partlyRead, unread };

// A start found the settings or the saved session damaged: says so, and what of the
// settings was kept, in the current language, in a notice that stays until dismissed.
// Nothing when neither was.
void noticeDamagedFiles(ServiceContainer& services, SettingsFound settings, bool sessionDamaged);

}  // namespace lumora::ui
