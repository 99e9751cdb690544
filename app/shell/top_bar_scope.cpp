#include "shell/top_bar_scope.h"

namespace lumora::shell {

TopBarScope::TopBarScope(QQuickItem* parent) : QQuickItem(parent) {}

TopBarScopeAttached* TopBarScope::qmlAttachedProperties(QObject* object) {
    return new TopBarScopeAttached(object);
}

TopBarScopeAttached::TopBarScopeAttached(QObject* attachee) : QObject(attachee) {
    // A non-visual object counts where its nearest visual ancestor is.
    for (QObject* o = attachee; o && !item_; o = o->parent())
        item_ = qobject_cast<QQuickItem*>(o);
    recheck();
}

void TopBarScopeAttached::recheck() {
    for (const QMetaObject::Connection& c : std::as_const(watches_))
        disconnect(c);
    watches_.clear();
    bool inside = false;
    for (QQuickItem* item = item_; item; item = item->parentItem()) {
        if (qobject_cast<TopBarScope*>(item) && item != item_) {
            inside = true;
            break;
        }
        watches_.append(
            connect(item, &QQuickItem::parentChanged, this, &TopBarScopeAttached::recheck));
    }
    if (inside == exists_)
        return;
    exists_ = inside;
    emit existsChanged();
}

}  // namespace lumora::shell
