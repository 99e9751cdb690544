#pragma once

#include "ui/sheets/library_dialogs.h"

#include <QObject>

namespace lumora {
class ServiceContainer;
}

namespace lumora::queue {

// The queue sheet as LibraryDialogs shows it (kind "queue"): it answers nothing, and
// closes when its view's close control asks.
class QueueSheetModel : public ui::DialogModel {
    Q_OBJECT

public:
    using DialogModel::DialogModel;

    Q_INVOKABLE void close() { emit closeRequested(); }

protected:
    void answer() override {}
};

// Opens the queue sheet (QML: the singleton `QueueSheetOpener`, show()).
class QueueSheetOpener final : public QObject {
    Q_OBJECT

public:
    explicit QueueSheetOpener(ui::LibraryDialogs& dialogs, QObject* parent = nullptr)
        : QObject(parent), dialogs_(dialogs) {}

    // False when no view follows the dialogs.
    Q_INVOKABLE bool show();

private:
    ui::LibraryDialogs& dialogs_;
};

// Declares the queue sheet's opener over the library flows' dialogs host.
void declareQueueViewServices(ServiceContainer& container);

}  // namespace lumora::queue
