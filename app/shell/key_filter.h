#pragma once

// The application-wide keyboard hook: every key event reaches its handlers, in the order
// they were added, before the view that has the focus; the first handler that consumes
// an event ends it there.

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include <functional>
#include <map>
#include <memory>

class QKeyEvent;

namespace lumora::ui {
class ScreenHost;
}

namespace lumora::shell {

class NavigationHistory;

class KeyFilter final : public QObject {
    Q_OBJECT

public:
    // True when the handler consumed the event (presses, repeats and releases alike).
    using Handler = std::function<bool(const QKeyEvent& event)>;

    // Ends its handler's place when it goes; may outlive the filter.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

        bool active() const noexcept;
        void reset() noexcept;

    private:
        friend class KeyFilter;
        struct State;
        Registration(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}

        std::weak_ptr<State> state_;
        int id_ = 0;
    };

    // Watches the key events the application delivers to its windows.
    explicit KeyFilter(QObject* parent = nullptr);
    ~KeyFilter() override;

    [[nodiscard]] Registration add(Handler handler);
    int handlerCount() const noexcept;

    // Offers event to the handlers in order; true when one consumed it.
    bool dispatch(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<Registration::State> state_;
};

// What the shell does with a key event.
enum class ShellKeyAction { none, focusSearch, back, forward };

// Only presses (not repeats or releases) and only in the wide layout: Ctrl or Meta with
// K and without Alt focuses the search field; Alt without Ctrl, Meta or Shift with Left
// or Right goes back or forward.
ShellKeyAction shellKeyAction(const QKeyEvent& event, bool wide) noexcept;

// The shell's handler (QML: ShellKeys inside AppShell), added to the KeyFilter when the
// shell is made and removed when it goes. Back and forward go through the history.
class ShellKeys : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged FINAL)

public:
    explicit ShellKeys(QObject* parent = nullptr);
    ~ShellKeys() override;

    void bind(KeyFilter& filter, NavigationHistory& history);

    bool wide() const noexcept { return wide_; }
    void setWide(bool wide);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void wideChanged();
    void searchFocusRequested();

private:
    bool handle(const QKeyEvent& event);

    KeyFilter::Registration registration_;
    QPointer<NavigationHistory> history_;
    // While it has screens open, the shell's keys rest.
    QPointer<ui::ScreenHost> screens_;
    bool wide_ = false;
};

}  // namespace lumora::shell
