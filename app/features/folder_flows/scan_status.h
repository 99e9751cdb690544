#pragma once

#include "data/local/scan/scan_types.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::features {

// What the progress block of a scan shows: a running scan's bar and lines, or, once a scan
// failed and until the next one starts, the line that says so.
struct ScanStatus {
    bool running = false;
    bool failed = false;
    bool determinate = false;
    double fraction = 0;
    QString line;
    QString currentFile;  // the last component of the current path

    friend bool operator==(const ScanStatus&, const ScanStatus&) = default;
};

ScanStatus scanStatusOf(const l10n::AppLocalizations& l10n, const ScanProgress& progress);

// The scan progress for the views (ScanProgressView and the add and rescan buttons).
class ScanStatusModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool running READ running NOTIFY changed FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
    Q_PROPERTY(bool determinate READ determinate NOTIFY changed FINAL)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed FINAL)
    Q_PROPERTY(QString line READ line NOTIFY changed FINAL)
    Q_PROPERTY(QString currentFile READ currentFile NOTIFY changed FINAL)

public:
    explicit ScanStatusModel(QObject* parent = nullptr);
    ~ScanStatusModel() override;

    void bind(ServiceContainer& services);
    void classBegin() override;
    void componentComplete() override {}

    bool running() const noexcept { return status_.running; }
    bool failed() const noexcept { return status_.failed; }
    bool determinate() const noexcept { return status_.determinate; }
    double fraction() const noexcept { return status_.fraction; }
    QString line() const { return status_.line; }
    QString currentFile() const { return status_.currentFile; }

signals:
    void changed();

private:
    void update();

    ServiceContainer* services_ = nullptr;
    ScanStatus status_;
};

}  // namespace lumora::features
