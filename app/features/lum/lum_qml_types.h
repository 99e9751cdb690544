#pragma once

// What QML sees of the product page: its view model. Compiled into app.so, whose type
// registration includes it by its bare name.

#include "features/lum/lum_page_model.h"

#include <QtQml/qqml.h>

namespace lumora::lum {

struct LumPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::lum::LumPageModel)
    QML_NAMED_ELEMENT(LumPageModel)
};

}  // namespace lumora::lum
