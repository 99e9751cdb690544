#pragma once

#include <QPointer>
#include <QQuickItem>

class QMouseEvent;

namespace lumora::shell {

class NavigationHistory;

// Listens to the mouse presses over it, its descendants' included, without taking them
// from the views they go to: a press holding the back button (the fourth) goes back in
// the history, the forward button (the fifth) forward. QML: HistoryButtons, the wide
// layout's root, so the page's own mouse areas never hide these buttons from it.
class HistoryButtons : public QQuickItem {
    Q_OBJECT

public:
    explicit HistoryButtons(QQuickItem* parent = nullptr);
    ~HistoryButtons() override;

    // Takes the history from the engine's container when not bound before completion.
    void bind(NavigationHistory& history);

protected:
    void componentComplete() override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pressed(const QMouseEvent& event);

    QPointer<NavigationHistory> history_;
    // One press reaches the filter once for every view it is offered to.
    const QMouseEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
};

}  // namespace lumora::shell
