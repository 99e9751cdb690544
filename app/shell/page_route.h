#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace lumora::shell {

// One page as the router places it: which page, the QML component that shows it, and
// what the location gives it. A value: QML reads it as `pageRoute` and a StackView's
// page takes it as its route property.
struct PageRoute {
    Q_GADGET
    // Page-table id; the roots are "home", "search", "library", "settings" and "lum",
    // the developer pages "dev.tokens" …, and "notFound".
    Q_PROPERTY(QString pageId MEMBER pageId)
    // Name of the QML component, e.g. "AlbumPage".
    Q_PROPERTY(QString component MEMBER component)
    // The page's own location: its path and, for the page a location names, its query.
    Q_PROPERTY(QString location MEMBER location)
    // The location without its query.
    Q_PROPERTY(QString path MEMBER path)
    // Decoded path parameters, e.g. {"id": "al 1"}.
    Q_PROPERTY(QVariantMap params MEMBER params)
    // Decoded query; the search root always has "q" and the folder page "path".
    Q_PROPERTY(QVariantMap query MEMBER query)
    // Index of the tab branch holding the page; -1 outside the shell.
    Q_PROPERTY(int branch MEMBER branch)
    Q_PROPERTY(bool valid READ valid)

public:
    QString pageId;
    QString component;
    QString location;
    QString path;
    QVariantMap params;
    QVariantMap query;
    int branch = -1;

    bool valid() const noexcept { return !pageId.isEmpty(); }
    bool outsideShell() const noexcept { return branch < 0; }

    friend bool operator==(const PageRoute&, const PageRoute&) = default;
};

}  // namespace lumora::shell

Q_DECLARE_METATYPE(lumora::shell::PageRoute)
