/*
 * Hands the flows the current language's texts and logs their failed replies; flowFailed returns
 * true whatever the error, so a caller can log within a condition.
 */
#include "ui/sheets/flow_support.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "l10n/app_localizations.h"
#include "l10n/language_controller.h"

namespace lumora::ui {

l10n::AppLocalizations localizations(ServiceContainer& services) {
    return services.get<l10n::LanguageController>().localizations();
}

bool flowFailed(const char* step, const QString& error) {
    appLogger().warning(QString::fromLatin1(step), error);
    return true;
}

}  // namespace lumora::ui
