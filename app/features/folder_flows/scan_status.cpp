/*
 * Condenses scan progress into one comparable snapshot and offers it to QML behind a single change
 * signal. The model receives its services from classBegin() or from a direct bind(), then listens
 * to scan progress and to language changes. Either event rebuilds the whole snapshot through
 * scanStatusOf(), and views are notified when the result differs from the stored one.
 */
#include "features/folder_flows/scan_status.h"

#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

namespace lumora::features {

ScanStatus scanStatusOf(const l10n::AppLocalizations& l10n, const ScanProgress& progress) {
    ScanStatus status;
    status.running = progress.running();
    // Decided before running is looked at, so a failed scan shows its line with no bar and no
    // current file.
    if (progress.phase == ScanPhase::failed) {
        status.failed = true;
        status.line = l10n.text("playlists.scan.stopped");
        return status;
    }
    if (!status.running)
        return status;
    // A total of 0 means there is nothing to measure against yet; the test also guards the
    // division. With 3 of 12 done the fraction is 0.25.
    status.determinate = progress.total > 0;
    if (status.determinate) {
        status.fraction = static_cast<double>(progress.done) / progress.total;
        status.line = l10n.text("playlists.scan.progress").arg(progress.done).arg(progress.total);
    } else {
        status.line = l10n.text("playlists.scan.looking");
    }
    if (progress.path && !progress.path->isEmpty())
        status.currentFile =
            platform::displayFileName(progress.path->section(QLatin1Char('/'), -1));
    return status;
}

ScanStatusModel::ScanStatusModel(QObject* parent) : QObject(parent) {}
ScanStatusModel::~ScanStatusModel() = default;

void ScanStatusModel::classBegin() {
    // An earlier explicit bind() wins over the context's services.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void ScanStatusModel::bind(ServiceContainer& services) {
    services_ = &services;
    // Without a scanner the model stays in its default state: not running, not failed, no text.
    if (!services.isDeclared<LibraryScanner>())
        return;
    services.get<ScanProgressEntry>().listen(this, [this](const ScanProgress&) { update(); });
    auto& language = services.get<l10n::LanguageController>();
    connect(&language, &l10n::LanguageController::languageChanged, this, [this] { update(); });
}

void ScanStatusModel::update() {
    const ScanStatus next =
        scanStatusOf(services_->get<l10n::LanguageController>().localizations(),
                     services_->get<ScanProgressEntry>().value());
    if (next == status_)
        return;
    // Stored before the signal, because the getters that views call in response read status_.
    status_ = next;
    emit changed();
}

}  // namespace lumora::features
