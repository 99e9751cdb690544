#pragma once

// "Check quality" for the album, folder and playlist menus.

#include "domain/quality.h"
#include "ui/sheets/sheet_models.h"

class QObject;

namespace lumora {
class ServiceContainer;
}

namespace lumora::quality {

// Starts the check of scope when the queue was idle as the item was made (a menu made
// while another scope runs only opens the page), then, while view lives, pushes the
// scope's quality page.
ui::ActionItem qualityCheckAction(QObject* view, ServiceContainer& services,
                                  const QualityScope& scope);

}  // namespace lumora::quality
