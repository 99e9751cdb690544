#pragma once

#include <QPoint>
#include <QPointF>

class QQuickWindow;

namespace lumora::test {

// Turns the mouse wheel over the window at scenePos, notches times (negative: toward the
// user, which scrolls a list down), as the platform delivers it: one event per notch.
void turnWheel(QQuickWindow* window, QPointF scenePos, int notches);

}  // namespace lumora::test
