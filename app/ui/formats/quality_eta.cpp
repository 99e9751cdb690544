#include "ui/formats/quality_eta.h"

#include <algorithm>

namespace lumora::ui {

QString qualityEtaText(const l10n::AppLocalizations& texts, std::chrono::microseconds eta) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(eta).count();
    if (seconds < 60)
        return texts.text("quality.eta.seconds").arg(std::max(seconds, 1LL));
    // Rounded up, so that "1 min" never stands for 61 seconds.
    const long long minutes = (seconds + 59) / 60;
    if (minutes < 60)
        return texts.text("quality.eta.minutes").arg(minutes);
    return texts.text("quality.eta.hours").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace lumora::ui
