#include "wheel.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWheelEvent>

#include <cstdlib>

namespace lumora::test {

void turnWheel(QQuickWindow* window, QPointF scenePos, int notches) {
    // A list measures a wheel's speed by the events' times: one notch every 50 ms.
    static ulong timestamp = 0;
    const int step =
        notches < 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    const QPointF global = window->mapToGlobal(scenePos);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(scenePos, global, QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        event.setTimestamp(timestamp += 50);
        QCoreApplication::sendEvent(window, &event);
        QCoreApplication::processEvents();
    }
}

}  // namespace lumora::test
