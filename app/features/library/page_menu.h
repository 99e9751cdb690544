#pragma once

// The items of a page's "More actions" menu as its views draw them, [{icon, outlined, label, key}],
// with the labels from the localisations. The page model decides which items show and
// runs the one picked by its key, after checking that the menu holds that key now.
//
//   menuItemsOf(l10n, {{"play_arrow", "controls.play", playKey}})
//       → [{icon: "play_arrow", outlined: false, label: "Play", key: playKey}]
//   holdsMenuItem(items, playKey)   → true

#include "l10n/app_localizations.h"

#include <QString>
#include <QVariantList>

#include <initializer_list>
#include <string_view>

namespace lumora::library {

struct PageMenuItem {
    const char* icon;
    std::string_view label;  // the text's id in the localisations
    QString key;
    bool outlined = false;  // the icon's outlined form
};

QVariantList menuItemsOf(const l10n::AppLocalizations& l10n,
                         std::initializer_list<PageMenuItem> items);
bool holdsMenuItem(const QVariantList& items, const QString& key);

}  // namespace lumora::library
