#include "ui/controls/accessible_node.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace lumora::ui {

namespace {

// What QML's Accessible attached to item holds (its role, name and states), read by name:
// it is Qt's private type.
QObject* attachedAccessible(const QQuickItem* item) {
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// Whether Qt gives item a node of its own (an item Accessible names or marks, a control,
// unless Accessible marks it ignored); the others' accessible children count as their
// parent's.
bool hasNode(QQuickItem* item) {
    if (const QObject* attached = attachedAccessible(item); attached &&
                                                            attached->property("ignored").toBool())
        return false;
    return QAccessible::queryAccessibleInterface(item) != nullptr;
}

void collectChildren(QQuickItem* item, QList<QQuickItem*>& children) {
    for (QQuickItem* child : item->childItems()) {
        if (hasNode(child))
            children.append(child);
        else
            collectChildren(child, children);
    }
}

class ControlNode final : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ControlNode(QQuickItem* item) : QAccessibleObject(item) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override { return item()->window(); }

    QAccessibleInterface* parent() const override {
        QQuickWindow* window = item()->window();
        QQuickItem* root = window ? window->contentItem() : nullptr;
        for (QQuickItem* above = item()->parentItem(); above; above = above->parentItem()) {
            if (above == root)
                return QAccessible::queryAccessibleInterface(window);
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(above))
                return node;
        }
        return nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QQuickItem*> items = children();
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items.at(index))
                                                  : nullptr;
    }
    int childCount() const override { return int(children().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(children().indexOf(qobject_cast<QQuickItem*>(child->object()))) : -1;
    }

    QString text(QAccessible::Text kind) const override {
        QObject* attached = attachedAccessible(item());
        if (!attached)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return attached->property("name").toString();
        case QAccessible::Description:
            return attached->property("description").toString();
        default:
            return {};
        }
    }

    QRect rect() const override {
        QQuickWindow* window = item()->window();
        if (!window || !item()->isVisible())
            return {};
        const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    QAccessible::Role role() const override {
        // A control's own role first: Qt writes a control's role from its type into the
        // attached Accessible whenever assistive technology comes on, over what QML set.
        if (const QVariant own = item()->property("accessibleRole"); own.isValid())
            return QAccessible::Role(own.toInt());
        QObject* attached = attachedAccessible(item());
        const int role = attached ? attached->property("role").toInt() : 0;
        if (role != QAccessible::NoRole)
            return QAccessible::Role(role);
        return item()->inherits("QQuickAbstractButton") ? QAccessible::Button : QAccessible::Client;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (QObject* attached = attachedAccessible(item())) {
            state.checkable = attached->property("checkable").toBool();
            state.checked = attached->property("checked").toBool();
            state.selectable = attached->property("selectable").toBool();
            state.selected = attached->property("selected").toBool();
            state.readOnly = attached->property("readOnly").toBool();
            state.pressed = attached->property("pressed").toBool();
            state.defaultButton = attached->property("defaultButton").toBool();
        }
        QQuickWindow* window = item()->window();
        if (!window || !window->isVisible() || !item()->isVisible() ||
            qFuzzyIsNull(item()->opacity()))
            state.invisible = true;
        state.focusable = item()->activeFocusOnTab();
        state.focused = item()->hasActiveFocus();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // The press first, as Qt lists a control's; none while disabled.
    QStringList actionNames() const override {
        if (!item()->isEnabled())
            return {};
        QStringList names;
        switch (role()) {
        case QAccessible::Button:
        case QAccessible::Link:
        case QAccessible::MenuItem:
            names << pressAction();
            break;
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
            names << toggleAction() << pressAction();
            break;
        default:
            break;
        }
        if (state().focusable)
            names << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override {
        if (!actionNames().contains(name))
            return;
        if (name == setFocusAction()) {
            item()->forceActiveFocus(Qt::OtherFocusReason);
            return;
        }
        const QByteArray function = "accessible" + name.toLatin1() + "Action";
        if (item()->metaObject()->indexOfMethod(function + "()") >= 0)
            QMetaObject::invokeMethod(item(), function.constData());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QList<QQuickItem*> children() const {
        QList<QQuickItem*> items;
        collectChildren(item(), items);
        return items;
    }
};

QAccessibleInterface* controlNodeFactory(const QString& className, QObject* object) {
    // Asked once for each class of the object, the most derived first.
    if (!object || className != QLatin1String(object->metaObject()->className()) ||
        !AccessibleNode::reportsDisabled(object))
        return nullptr;
    auto* item = qobject_cast<QQuickItem*>(object);
    return item ? new ControlNode(item) : nullptr;
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(controlNodeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace

AccessibleNodeAttached* AccessibleNode::qmlAttachedProperties(QObject* object) {
    return new AccessibleNodeAttached(object);
}

bool AccessibleNode::reportsDisabled(const QObject* item) {
    const auto* attached =
        item ? item->findChild<AccessibleNodeAttached*>(QString(), Qt::FindDirectChildrenOnly)
             : nullptr;
    return attached && attached->reportsDisabled();
}

AccessibleNodeAttached::AccessibleNodeAttached(QObject* attachee)
    : QObject(attachee), item_(qobject_cast<QQuickItem*>(attachee)) {
    installFactory();
    if (item_)
        connect(item_, &QQuickItem::enabledChanged, this, &AccessibleNodeAttached::announceEnabled);
}

void AccessibleNodeAttached::setReportsDisabled(bool reports) {
    if (reports == reportsDisabled_)
        return;
    reportsDisabled_ = reports;
    emit reportsDisabledChanged();
}

void AccessibleNodeAttached::announceEnabled() {
    if (!reportsDisabled_ || !item_ || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.disabled = true;
    changed.focusable = true;
    QAccessibleStateChangeEvent event(item_, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace lumora::ui
