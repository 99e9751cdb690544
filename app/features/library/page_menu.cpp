/*
 * Turns menu item descriptions into the variant maps that views draw, and checks whether such a
 * list holds a key.
 */
#include "features/library/page_menu.h"

#include <QVariantMap>

#include <algorithm>

namespace lumora::library {

QVariantList menuItemsOf(const l10n::AppLocalizations& l10n,
                         std::initializer_list<PageMenuItem> items) {
    QVariantList shown;
    shown.reserve(static_cast<qsizetype>(items.size()));
    // Labels are translated at this point, so a list built earlier keeps its old language until it
    // is built again.
    for (const PageMenuItem& item : items)
        shown << QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(item.icon)},
                             {QStringLiteral("outlined"), item.outlined},
                             {QStringLiteral("label"), l10n.text(item.label)},
                             {QStringLiteral("key"), item.key}};
    return shown;
}

bool holdsMenuItem(const QVariantList& items, const QString& key) {
    // Keys are compared exactly, case included; an empty list holds none.
    return std::any_of(items.cbegin(), items.cend(), [&](const QVariant& item) {
        return item.toMap().value(QStringLiteral("key")).toString() == key;
    });
}

}  // namespace lumora::library
