#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <chrono>

namespace lumora::ui {

// The remaining time of a background check in the coarsest unit that still says
// something: whole seconds below a minute (at least 1), else minutes rounded up, and
// hours with minutes from an hour on. 0.4 s → "about 1 s left", 61 s → "about 2 min
// left", 3599 s → "about 1 h 0 min left".
QString qualityEtaText(const l10n::AppLocalizations& texts, std::chrono::microseconds eta);

}  // namespace lumora::ui
