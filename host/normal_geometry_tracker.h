#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>

namespace lumora::host {

// The window's last geometry in the normal state (neither maximised, minimised nor
// full screen). QWindow keeps none: maximised, its geometry is the maximised one.
class NormalGeometryTracker final : public QObject {
    Q_OBJECT

public:
    // initial: the normal geometry the window was given before it was shown.
    NormalGeometryTracker(QWindow& window, const QRect& initial, QObject* parent = nullptr);

    QRect normalGeometry() const noexcept { return current_; }

private:
    void onGeometryChanged();
    void onStateChanged(Qt::WindowState state);

    QPointer<QWindow> window_;
    QRect current_;
    QRect previous_;
};

}  // namespace lumora::host
