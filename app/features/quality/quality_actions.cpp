/*
 * Builds the menu item that leads to a scope's quality check, bringing the check queue, the
 * translations and the navigation together in one tap handler.
 */
#include "features/quality/quality_actions.h"

#include "audio/analysis/quality_check_queue.h"
#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "shell/typed_navigation.h"

#include <QPointer>

namespace lumora::quality {

ui::ActionItem qualityCheckAction(QObject* view, ServiceContainer& services,
                                  const QualityScope& scope) {
    const bool idle = services.get<audio::QualityCheckQueue>().state().status ==
                      audio::QualityQueueStatus::idle;
    const l10n::AppLocalizations texts =
        services.isDeclared<l10n::LanguageController>()
            ? services.get<l10n::LanguageController>().localizations()
            : l10n::AppLocalizations();
    ui::ActionItem item;
    item.icon = {QStringLiteral("fact_check"), true};
    item.label = texts.text("quality.action.check");
    item.key = QStringLiteral("quality-check-action");
    // The view is held weakly and may go first: the check still starts, but no page opens. The
    // container is held as a plain pointer, so it must outlive the item.
    item.onTap = [alive = QPointer<QObject>(view), services = &services, scope, idle] {
        if (idle)
            services->get<audio::QualityCheckQueue>().start(scope);
        if (alive)
            services->get<shell::TypedNavigation>().openQualityCheck(scope);
    };
    return item;
}

}  // namespace lumora::quality
