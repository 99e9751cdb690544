#pragma once

// The application-wide, browser-like list of visited locations behind the Back and
// Forward buttons, the mouse's side buttons and Alt+Left/Alt+Right.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora::shell {

struct NavigationHistoryState {
    static constexpr int kMaxEntries = 100;

    QStringList entries;  // full location texts, oldest first
    int index = -1;       // the current entry; -1 while empty

    std::optional<QString> current() const;
    bool canGoBack() const noexcept { return index >= 1; }
    bool canGoForward() const noexcept {
        return index >= 0 && index < static_cast<int>(entries.size()) - 1;
    }

    friend bool operator==(const NavigationHistoryState&, const NavigationHistoryState&) = default;
};

// True when location's path is exactly "/search" (with or without a query).
bool isSearchLocation(const QString& location);

// navigationHistoryProvider. The router records every location it arrives at; Back and
// Forward move the index and make the router go to the entry there. UI thread only.
class NavigationHistory final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    // The current location text; "" while the history is empty.
    Q_PROPERTY(QString current READ currentText NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(QStringList entries READ entries NOTIFY changed)

public:
    // Makes the router go (never push) to a location.
    using Navigator = std::function<void(const QString& location)>;

    explicit NavigationHistory(QObject* parent = nullptr);

    const NavigationHistoryState& state() const noexcept { return state_; }
    bool canGoBack() const noexcept { return state_.canGoBack(); }
    bool canGoForward() const noexcept { return state_.canGoForward(); }
    QString currentText() const { return state_.current().value_or(QString()); }
    int index() const noexcept { return state_.index; }
    const QStringList& entries() const noexcept { return state_.entries; }

    // Adds a location the router arrived at. The target of the last Back or Forward
    // move is awaited once: the next recording clears it, whatever it holds, and adds
    // nothing when it is that target.
    void record(const QString& location);

    // Move one entry and make navigator go there; nothing at either end.
    void back(const Navigator& navigator);
    void forward(const Navigator& navigator);

    // The same through the navigator the router installed (nothing without one).
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();

    // Replaces the current entry without adding one (nothing while empty or when it
    // already holds location).
    Q_INVOKABLE void replaceCurrent(const QString& location);

    // Installed by the router for its life.
    void setNavigator(Navigator navigator) { navigator_ = std::move(navigator); }

signals:
    void changed();

private:
    void move(int delta, const Navigator& navigator);
    void publish(NavigationHistoryState next);

    NavigationHistoryState state_;
    std::optional<QString> pending_;
    Navigator navigator_;
};

}  // namespace lumora::shell
