#pragma once

#include <QObject>

#include <functional>

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {
class ScreenEntry;
class ScreenHost;
}  // namespace lumora::ui

namespace lumora::full_player {

// The full player over everything, as a screen of its own (not a tab's page); onClosed
// runs once it has gone (at once when no layer shows screens, and then the answer is
// nullptr).
ui::ScreenEntry* showFullPlayer(ui::ScreenHost& screens, std::function<void()> onClosed = {});

// Opens the full player from QML (the singleton `FullPlayerOpener`, show()).
class FullPlayerOpener final : public QObject {
    Q_OBJECT

public:
    explicit FullPlayerOpener(ui::ScreenHost& screens, QObject* parent = nullptr)
        : QObject(parent), screens_(screens) {}

    // False when no layer shows screens.
    Q_INVOKABLE bool show();

private:
    ui::ScreenHost& screens_;
};

void declareFullPlayerServices(ServiceContainer& container);

}  // namespace lumora::full_player
