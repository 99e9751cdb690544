#pragma once

// What QML sees of the search page: its state and its results view's model. Compiled
// into app.so, whose type registration includes it by its bare name.

#include "features/search/search_browse_model.h"
#include "features/search/search_page_model.h"
#include "features/search/search_results_model.h"

#include <QtQml/qqml.h>

namespace lumora::search {

struct SearchPageModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::search::SearchPageModel)
    QML_NAMED_ELEMENT(SearchPageModel)
};

struct SearchBrowseModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::search::SearchBrowseModel)
    QML_NAMED_ELEMENT(SearchBrowseModel)
};

struct SearchResultsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::search::SearchResultsModel)
    QML_NAMED_ELEMENT(SearchResultsModel)
};

}  // namespace lumora::search
