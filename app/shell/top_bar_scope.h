#pragma once

#include <QtQml/qqml.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace lumora::shell {

class TopBarScopeAttached;

// Marks the content card's column in the wide layout, where the top bar already gives
// the back button and the search field. A page reads TopBarScope.exists (attached) to
// leave out its own, and TopBarScope.searchField for the field it leaves out.
class TopBarScope : public QQuickItem {
    Q_OBJECT
    QML_ATTACHED(lumora::shell::TopBarScopeAttached)
    // The top bar's search field (its text input).
    Q_PROPERTY(QQuickItem* searchField READ searchField WRITE setSearchField NOTIFY
                   searchFieldChanged FINAL)

public:
    explicit TopBarScope(QQuickItem* parent = nullptr);

    static TopBarScopeAttached* qmlAttachedProperties(QObject* object);

    QQuickItem* searchField() const { return searchField_; }
    void setSearchField(QQuickItem* field);

signals:
    void searchFieldChanged();

private:
    QPointer<QQuickItem> searchField_;
};

// Whether the item it is attached to lies inside a TopBarScope; it follows the item and
// its ancestors when they move (the pages move between the wide and the narrow layout).
class TopBarScopeAttached final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool exists READ exists NOTIFY existsChanged FINAL)
    // The scope's search field; none outside a scope.
    Q_PROPERTY(QQuickItem* searchField READ searchField NOTIFY searchFieldChanged FINAL)

public:
    explicit TopBarScopeAttached(QObject* attachee);

    bool exists() const noexcept { return exists_; }
    QQuickItem* searchField() const;

signals:
    void existsChanged();
    void searchFieldChanged();

private:
    void recheck();

    QQuickItem* item_ = nullptr;
    QList<QMetaObject::Connection> watches_;
    QPointer<TopBarScope> scope_;
    QMetaObject::Connection fieldWatch_;
    bool exists_ = false;
};

}  // namespace lumora::shell
