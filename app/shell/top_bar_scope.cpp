/*
 * Tells an item whether it sits inside a TopBarScope and which search field that scope has. The
 * attached object walks up the visual parents, watches each one it passes, and walks again when
 * one of them gets another parent.
 */
#include "shell/top_bar_scope.h"

namespace lumora::shell {

TopBarScope::TopBarScope(QQuickItem* parent) : QQuickItem(parent) {}

// The attachee becomes the parent, so the attached object is deleted with it.
TopBarScopeAttached* TopBarScope::qmlAttachedProperties(QObject* object) {
    return new TopBarScopeAttached(object);
}

void TopBarScope::setSearchField(QQuickItem* field) {
    if (field == searchField_)
        return;
    searchField_ = field;
    emit searchFieldChanged();
}

TopBarScopeAttached::TopBarScopeAttached(QObject* attachee) : QObject(attachee) {
    // A non-visual object counts where its nearest visual ancestor is.
    for (QObject* o = attachee; o && !item_; o = o->parent())
        item_ = qobject_cast<QQuickItem*>(o);
    recheck();
}

QQuickItem* TopBarScopeAttached::searchField() const {
    return scope_ ? scope_->searchField() : nullptr;
}

void TopBarScopeAttached::recheck() {
    for (const QMetaObject::Connection& c : std::as_const(watches_))
        disconnect(c);
    watches_.clear();
    TopBarScope* scope = nullptr;
    for (QQuickItem* item = item_; item; item = item->parentItem()) {
        // A scope does not count as inside itself; the walk goes on to its ancestors. Items above
        // the found scope need no watch, since moving them leaves the item inside.
        if (auto* found = qobject_cast<TopBarScope*>(item); found && item != item_) {
            scope = found;
            break;
        }
        watches_.append(
            connect(item, &QQuickItem::parentChanged, this, &TopBarScopeAttached::recheck));
    }
    const bool inside = scope != nullptr;
    if (scope != scope_) {
        disconnect(fieldWatch_);
        scope_ = scope;
        if (scope_)
            fieldWatch_ = connect(scope_, &TopBarScope::searchFieldChanged, this,
                                  &TopBarScopeAttached::searchFieldChanged);
        emit searchFieldChanged();
    }
    // Moving from one scope straight into another changes the field but not exists.
    if (inside == exists_)
        return;
    exists_ = inside;
    emit existsChanged();
}

}  // namespace lumora::shell
