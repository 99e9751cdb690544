#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class QQuickItem;

namespace lumora::ui {

class AccessibleNodeAttached;

// A control whose node tells assistive technology that it is disabled while it is (QML:
// the attached AccessibleNode, set by the pressable controls' bases):
//   AppAbstractButton { AccessibleNode.reportsDisabled: true }
// Qt's own node for a Qt Quick item reports every item enabled and pressable whatever its
// `enabled`; such a control's node is this program's own instead: the same role, name,
// states, place, children and actions as Qt's (the press and toggle run the control's
// accessiblePressAction and accessibleToggleAction), and while the control is disabled
// the disabled state and no action at all.
class AccessibleNode : public QObject {
    Q_OBJECT
    QML_ATTACHED(lumora::ui::AccessibleNodeAttached)

public:
    using QObject::QObject;

    static AccessibleNodeAttached* qmlAttachedProperties(QObject* object);
    // Whether item's node is this program's own (it asked for it before its node was made).
    static bool reportsDisabled(const QObject* item);
};

class AccessibleNodeAttached final : public QObject {
    Q_OBJECT
    // Set before the control's node is first asked for: a node, once made, is kept.
    Q_PROPERTY(bool reportsDisabled READ reportsDisabled WRITE setReportsDisabled NOTIFY
                   reportsDisabledChanged FINAL)

public:
    explicit AccessibleNodeAttached(QObject* attachee);

    bool reportsDisabled() const noexcept { return reportsDisabled_; }
    void setReportsDisabled(bool reports);

signals:
    void reportsDisabledChanged();

private:
    void announceEnabled();

    QQuickItem* item_ = nullptr;
    bool reportsDisabled_ = false;
};

}  // namespace lumora::ui
