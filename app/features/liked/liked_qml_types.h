#pragma once

// What QML sees of the liked page: its list's model. Compiled into app.so, whose type
// registration includes it by its bare name.

#include "features/liked/liked_page_model.h"

#include <QtQml/qqml.h>

namespace lumora::liked {

struct LikedPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::liked::LikedPageModel)
    QML_NAMED_ELEMENT(LikedPageModel)
};

}  // namespace lumora::liked
