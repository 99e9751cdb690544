#pragma once

#include <QtQml/qqml.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QQuickItem>

namespace lumora::shell {

class TopBarScopeAttached;

// Marks the content card's column in the wide layout, where the top bar already gives
// the back button and the search field. A page reads TopBarScope.exists (attached) to
// leave out its own.
class TopBarScope : public QQuickItem {
    Q_OBJECT
    QML_ATTACHED(lumora::shell::TopBarScopeAttached)

public:
    explicit TopBarScope(QQuickItem* parent = nullptr);

    static TopBarScopeAttached* qmlAttachedProperties(QObject* object);
};

// Whether the item it is attached to lies inside a TopBarScope; it follows the item and
// its ancestors when they move (the pages move between the wide and the narrow layout).
class TopBarScopeAttached final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool exists READ exists NOTIFY existsChanged FINAL)

public:
    explicit TopBarScopeAttached(QObject* attachee);

    bool exists() const noexcept { return exists_; }

signals:
    void existsChanged();

private:
    void recheck();

    QQuickItem* item_ = nullptr;
    QList<QMetaObject::Connection> watches_;
    bool exists_ = false;
};

}  // namespace lumora::shell
