#pragma once

// What QML sees of the home page: its view model. Compiled into app.so, whose type
// registration includes it by its bare name.

#include "features/home/home_page_model.h"

#include <QtQml/qqml.h>

namespace lumora::home {

struct HomePageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::home::HomePageModel)
    QML_NAMED_ELEMENT(HomePageModel)
};

}  // namespace lumora::home
