#pragma once

#include <QObject>
#include <QString>

namespace lumora::ui {

// Whether a control's tooltip shows (QML: HoverTip): while the pointer rests on the
// control and the tooltip has a text, but not once the control has been pressed, for the
// press may move the control or change the page under a pointer that stays put; the
// tooltip shows again after the pointer has left the control and come back.
class HoverTip : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY changed FINAL)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
    Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)

public:
    explicit HoverTip(QObject* parent = nullptr) : QObject(parent) {}

    bool hovered() const noexcept { return hovered_; }
    void setHovered(bool hovered);
    bool pressed() const noexcept { return pressed_; }
    void setPressed(bool pressed);
    QString text() const { return text_; }
    void setText(const QString& text);

    bool shown() const noexcept { return hovered_ && !pressedSinceEntered_ && !text_.isEmpty(); }

signals:
    void changed();

private:
    bool hovered_ = false;
    bool pressed_ = false;
    bool pressedSinceEntered_ = false;
    QString text_;
};

}  // namespace lumora::ui
